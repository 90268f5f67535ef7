// Small integers under text keys, persisted in the data folder after every change.
#pragma once

#include <map>
#include <string>

#include "platform/core/DataFolder.h"

namespace pm {

class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    // Reads the stored values; a damaged file is logged and read as empty.
    explicit SettingsStore(DataFolder folder);

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

private:
    void Save() const;
    DataFolder folder_;
    std::map<std::string, int> values_;
};

}  // namespace pm
