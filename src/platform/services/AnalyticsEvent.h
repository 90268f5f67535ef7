// One analytics event as a plain record: a name, the event's own parameters
// and the caller's key-to-value data.
#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <variant>

namespace pm {

// An int, float, text or flag; built from any of those without casts at the call site.
class AnalyticsValue {
public:
    using Variant = std::variant<bool, int, float, std::string>;

    AnalyticsValue() : value_(0) {}
    AnalyticsValue(bool v) : value_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) AnalyticsValue(T v)
        : value_(static_cast<int>(v)) {}
    template <class T>
    requires std::is_floating_point_v<T> AnalyticsValue(T v) : value_(static_cast<float>(v)) {}
    AnalyticsValue(const char* v) : value_(std::string(v)) {}
    AnalyticsValue(std::string v) : value_(std::move(v)) {}

    const Variant& value() const { return value_; }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T& Get() const {
        return std::get<T>(value_);
    }
    bool operator==(const AnalyticsValue&) const = default;

private:
    Variant value_;
};

using AnalyticsData = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;      // what happened, as the game names it
    AnalyticsData params;  // the event's own parameters
    AnalyticsData data;    // the caller's map
};

}  // namespace pm
