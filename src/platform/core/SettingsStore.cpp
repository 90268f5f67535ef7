/*
 * Keeps a map of integers in memory and mirrors it to one JSON file. The constructor has the
 * folder load the text and passes Parse as the callback that fills the map. Reads then come from
 * the map alone, while a change updates the map first and rewrites the whole file from it.
 */
#include "platform/core/SettingsStore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace pm {

std::optional<std::string> SettingsStore::Parse(const std::string& text,
                                                std::map<std::string, int>& out,
                                                std::vector<std::string>& dropped) {
    nlohmann::json doc;
    if (auto error = ParseJson(text, doc)) return "not valid JSON: " + error->ToString();
    if (!doc.is_object()) return "holds " + std::string(doc.type_name()) + ", not an object";
    std::map<std::string, int> values;
    for (const auto& [key, value] : doc.items()) {
        bool inRange = false;
        // Unsigned values are tested first, as is_number_integer is true for them too:
        // 18446744073709551615 read as int64_t would become -1 and pass the range check. A float
        // such as 3.0 matches neither branch and is dropped.
        if (value.is_number_unsigned())
            inRange =
                value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        else if (value.is_number_integer())
            inRange = value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (inRange)
            values[key] = static_cast<int>(value.get<int64_t>());
        else
            dropped.push_back(
                JsonQuote(key) + " is " + JsonExcerpt(value) +
                (value.is_number_integer() ? ", beyond an int" : ", not a whole number"));
    }
    // Reached only once the text proved to be an object, so a failed parse leaves `out` as it was.
    out = std::move(values);
    return std::nullopt;
}

SettingsStore::SettingsStore(DataFolder folder) : folder_(std::move(folder)) {
    outcome_ = folder_.Load(FILE_NAME, "settings file",
                            [this](const std::string& text, std::vector<std::string>& dropped) {
                                return Parse(text, values_, dropped);
                            });
    // Values left out were copied aside with the file; write the rest, so the next reader
    // does not find (and copy) the same bad values again.
    if (outcome_.kind == Outcome::Kind::DAMAGED && !outcome_.movedAside) Save();
}

// A stored 0 is returned as 0; the default stands in only for an absent key, which is not added.
int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

void SettingsStore::Save() const {
    // Starts as an object because a default json is null: with no values left it would dump
    // "null", which Parse rejects.
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    folder_.WriteText(FILE_NAME, doc.dump());
}

}  // namespace pm
