/*
 * Keeps int settings in a map and writes the whole map back as one JSON object when one changes.
 * The constructor reads the file once, passes its text to Parse and records in outcome_ how that
 * went, setting aside what it cannot use. Later lookups read the map alone, and both setters end
 * in Save.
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
    // Filled apart from `out` and moved in at the end, so a failed parse leaves `out` as it was.
    std::map<std::string, int> values;
    for (const auto& [key, value] : doc.items()) {
        bool inRange = false;
        // Unsigned comes first because is_number_integer is true for it as well:
        // 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
        if (value.is_number_unsigned())
            inRange =
                value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        else if (value.is_number_integer())
            inRange = value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int>::max();
        // A number written with a fraction, even 3.0, fits neither branch above and is dropped.
        if (inRange)
            values[key] = static_cast<int>(value.get<int64_t>());
        else
            dropped.push_back(
                "\"" + key + "\" is " + value.dump() +
                (value.is_number_integer() ? ", beyond an int" : ", not a whole number"));
    }
    out = std::move(values);
    return std::nullopt;
}

SettingsStore::SettingsStore(DataFolder folder) : folder_(std::move(folder)) {
    const std::string file = folder_.PathOf(FILE_NAME).string();
    DataFolder::ReadResult read = folder_.Read(FILE_NAME);
    // outcome_ already starts as MISSING, and no file is created until a setting changes.
    if (read.status == DataFolder::ReadResult::Status::MISSING) return;
    if (!read.ok()) {
        Log::Error("settings file " + file + " cannot be read (" + read.reason +
                   "); settings start from their defaults and it is left as it is");
        outcome_ = Outcome::UNREADABLE;
        return;
    }
    std::vector<std::string> dropped;
    if (std::optional<std::string> damage = Parse(read.text, values_, dropped)) {
        values_.clear();
        std::optional<std::string> aside = folder_.MoveAside(FILE_NAME);
        Log::Warning("settings file " + file + " is damaged (" + *damage + "); " +
                     (aside ? "moved aside to " + folder_.PathOf(*aside).string()
                            : std::string("it is left as it is")) +
                     " and settings start from their defaults");
        outcome_ = aside ? Outcome::MOVED_ASIDE : Outcome::UNREADABLE;
        return;
    }
    if (dropped.empty()) {
        outcome_ = Outcome::LOADED;
        return;
    }
    for (const std::string& d : dropped) Log::Warning("settings file " + file + ": dropped " + d);
    // The copy has to come before Save, which rewrites the file with the kept values only. Without
    // a copy Save is skipped here, so the dropped values stay in the file.
    if (std::optional<std::string> copy = folder_.CopyAside(FILE_NAME, read.text)) {
        Log::Warning("settings file " + file + ": a copy of it as it was is kept as " +
                     folder_.PathOf(*copy).string());
        Save();  // so the next reader does not find (and copy) the same bad values again
    }
    outcome_ = Outcome::DROPPED_ENTRIES;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    // Removing a key that is not there writes nothing.
    if (values_.erase(key)) Save();
}

void SettingsStore::Save() const {
    // Made an object explicitly: with no values left, a plain json would be written as null, which
    // Parse rejects, instead of {}.
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    folder_.WriteText(FILE_NAME, doc.dump());
}

}  // namespace pm
