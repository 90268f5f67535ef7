// Analytics kept on the device: one JSON object per line appended to "analytics.jsonl" in the
// data folder. A file that cannot be written is logged once and the events are dropped.
#pragma once

#include <optional>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/services/Analytics.h"

namespace pm {

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // Writes to the default data folder as it is when each event comes.
    LocalAnalytics() = default;
    explicit LocalAnalytics(DataFolder folder) : folder_(std::move(folder)) {}

    void Record(const AnalyticsEvent& event) override;

    // The event as the line written for it (without the newline):
    // {"event": name, "time": unscaled seconds, params..., "data": {...}}
    static std::string ToJsonLine(const AnalyticsEvent& event, double time);

private:
    std::optional<DataFolder> folder_;
    bool warned_ = false;
};

}  // namespace pm
