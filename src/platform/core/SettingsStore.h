// Small integers under text keys, persisted in the data folder after every change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"

namespace pm {

class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    // What reading the file found, so the game can tell the player once.
    using Outcome = DataFolder::Outcome;

    // Reads the stored values. A file that does not parse is moved aside, one with bad values
    // is copied aside and read without them, one that cannot be read is left alone (and not
    // replaced); each case is logged with the file and the reason.
    explicit SettingsStore(DataFolder folder);

    // Reads settings text into `out`; the reason when it is no settings file at all.
    // Values that are not whole numbers within an int are left out and named in `dropped`.
    static std::optional<std::string> Parse(const std::string& text,
                                            std::map<std::string, int>& out,
                                            std::vector<std::string>& dropped);

    const Outcome& outcome() const { return outcome_; }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

private:
    void Save() const;
    DataFolder folder_;
    std::map<std::string, int> values_;
    Outcome outcome_;
};

}  // namespace pm
