#include "platform/core/SettingsStore.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace pm {

SettingsStore::SettingsStore(DataFolder folder) : folder_(std::move(folder)) {
    auto text = folder_.ReadText(FILE_NAME);
    if (!text) return;
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (auto& [key, value] : doc.items())
            if (value.is_number_integer()) values_[key] = value.get<int>();
    } catch (const std::exception& e) {
        Log::Warning(std::string("settings file is damaged and was ignored: ") + e.what());
        values_.clear();
    }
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
    if (values_.erase(key)) Save();
}

void SettingsStore::Save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    folder_.WriteText(FILE_NAME, doc.dump());
}

}  // namespace pm
