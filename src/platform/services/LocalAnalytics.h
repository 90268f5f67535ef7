// Analytics kept on the device: one JSON object per line appended to "analytics.jsonl" in the
// data folder. A file that cannot be written is logged once and the events are dropped. Past a
// size the file is moved aside as "analytics.old.jsonl" (replacing the one before), so the
// device keeps the newest events in at most about twice that.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/services/Analytics.h"

namespace pm {

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* OLD_FILE_NAME = "analytics.old.jsonl";
    // About 5,000 events.
    static constexpr std::uintmax_t DEFAULT_FILE_LIMIT = 1024 * 1024;

    // Writes to the default data folder as it is when each event comes.
    LocalAnalytics() = default;
    explicit LocalAnalytics(DataFolder folder, std::uintmax_t limitBytes = DEFAULT_FILE_LIMIT)
        : folder_(std::move(folder)), limit_(limitBytes) {}

    void Record(const AnalyticsEvent& event) override;

    // The event as the line written for it (without the newline):
    // {"event": name, "time": unscaled seconds, params..., "data": {...}}
    static std::string ToJsonLine(const AnalyticsEvent& event, double time);

private:
    std::optional<DataFolder> folder_;
    std::uintmax_t limit_ = DEFAULT_FILE_LIMIT;
    bool warned_ = false;
};

}  // namespace pm
