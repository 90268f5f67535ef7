#include "game/GameSaver.h"

#include <nlohmann/json.hpp>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

namespace pm {
namespace {

using ojson = nlohmann::ordered_json;

// Missing lists count as empty; anything present must have the right shape.
SavedGameState Parse(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) throw std::runtime_error("the save file is not an object");
    SavedGameState state;
    if (auto it = doc.find("levelStates"); it != doc.end() && !it->is_null()) {
        for (const auto& l : it->get_ref<const nlohmann::json::array_t&>())
            state.levelStates.push_back({l.at("id").get<int>(), l.at("difficulty").get<int>(),
                                         l.at("stars").get<int>(), l.at("score").get<int>()});
    }
    if (auto it = doc.find("powerUps"); it != doc.end() && !it->is_null()) {
        for (const auto& p : it->get_ref<const nlohmann::json::array_t&>())
            state.powerUps.push_back({p.at("type").get<std::string>(), p.at("count").get<int>()});
    }
    if (auto it = doc.find("lastPowerUpBonusTime"); it != doc.end() && !it->is_null())
        state.lastPowerUpBonusTime = it->get<int64_t>();
    return state;
}

}  // namespace

std::string GameSaver::Serialize(const SavedGameState& state) {
    ojson doc = ojson::object();
    ojson levels = ojson::array();
    for (const SavedLevelState& l : state.levelStates)
        levels.push_back(
            {{"id", l.id}, {"difficulty", l.difficulty}, {"stars", l.stars}, {"score", l.score}});
    ojson powerUps = ojson::array();
    for (const SavedPowerUpState& p : state.powerUps)
        powerUps.push_back({{"type", p.type}, {"count", p.count}});
    doc["levelStates"] = std::move(levels);
    doc["powerUps"] = std::move(powerUps);
    doc["lastPowerUpBonusTime"] = state.lastPowerUpBonusTime;
    return doc.dump();
}

void GameSaver::Save(const SavedGameState& state) {
    DataFolder::Default().WriteText(path, Serialize(state));
}

SavedGameState GameSaver::Load() {
    auto text = DataFolder::Default().ReadText(path);
    if (text) {
        try {
            return Parse(*text);
        } catch (const std::exception&) {
            // falls through to the message below
        }
    }
    Log::Message("Cannot load game data!");
    return {};
}

bool GameSaver::CanLoad() {
    return DataFolder::Default().Exists(path);
}

void GameSaver::Delete() {
    DataFolder::Default().Delete(path);
}

}  // namespace pm
