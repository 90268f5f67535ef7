#include "platform/services/LocalAnalytics.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/FileSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pm {
namespace {

// A float as the shortest decimal that reads back as it, so 0.1f is written 0.1 and not
// 0.10000000149011612.
// (Fewest significant digits that read back as the same float; not std::to_chars, which the
// browser build's C++ library lacks for floats.)
double ShortestDouble(float v) {
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {  // 9 digits always round-trip a float
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) return std::strtod(buf, nullptr);
    }
    return v;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return ShortestDouble(v);
            else
                return v;
        },
        value.value());
}

bool AppendLine(const std::filesystem::path& file, const std::string& line) {
    int fd = FileSystem::OpenForAppend(file);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < line.size()) {
        ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    return written == line.size();
}

}  // namespace

std::string LocalAnalytics::ToJsonLine(const AnalyticsEvent& event, double time) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["time"] = ShortestDouble(static_cast<float>(time));
    for (const auto& [key, value] : event.params) line[key] = ToJson(value);
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.data) data[key] = ToJson(value);
    line["data"] = std::move(data);
    // Replace: a custom event's text may hold bytes that are not UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalytics::Record(const AnalyticsEvent& event) {
    const DataFolder folder = folder_ ? *folder_ : DataFolder::Default();
    const std::string line = ToJsonLine(event, Time::unscaledTimeAsDouble()) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(folder.root(), ec);
    const std::filesystem::path file = folder.PathOf(FILE_NAME);
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size >= limit_)
        std::filesystem::rename(file, folder.PathOf(OLD_FILE_NAME), ec);
    // Appending is enough here: a torn last line costs one event, never the game's data. Only
    // to a plain file: a link could point anywhere, a pipe could hold the game forever.
    if (folder.ClearForAppend(FILE_NAME) && AppendLine(file, line)) return;
    if (!warned_) {
        Log::Warning("analytics cannot be written to " + folder.PathOf(FILE_NAME).string() +
                     "; events are dropped");
        warned_ = true;
    }
}

}  // namespace pm
