#include "game/ProgressStore.h"

#include <string>

#include "game/GameSaver.h"
#include "game/PowerUpInventory.h"
#include "platform/core/Log.h"

namespace pm {

std::optional<Level> ProgressStore::GetLevel(int id, int difficulty) const {
    for (const Level& l : levels)
        if (l.id == id && l.difficulty == difficulty) return l;
    return std::nullopt;
}

bool ProgressStore::SetLevel(int id, int difficulty, int stars, int score) {
    Level record(id, difficulty, stars, score);
    bool worseInBoth = false;
    if (std::optional<Level> old = GetLevel(id, difficulty)) {
        worseInBoth = old->stars > stars && old->score > score;
        if (old->stars > record.stars) record.stars = old->stars;
        if (old->score > record.score) record.score = old->score;
        std::erase_if(levels,
                      [&](const Level& l) { return l.id == id && l.difficulty == difficulty; });
    }
    levels.push_back(record);
    return !worseInBoth;
}

bool ProgressStore::HasSave() {
    return GameSaver::CanLoad();
}

void ProgressStore::Save(const PowerUpInventory& inventory) const {
    SavedGameState state;
    for (const Level& l : levels) state.levelStates.push_back(l.GetState());
    for (const PowerUp& p : inventory.powerUps) state.powerUps.push_back(p.GetState());
    state.lastPowerUpBonusTime = inventory.lastPowerUpBonusTime;
    GameSaver::Save(state);
}

GameSaver::LoadOutcome ProgressStore::Load(PowerUpInventory& inventory) {
    if (!GameSaver::CanLoad()) return {};
    GameSaver::LoadOutcome outcome;
    SavedGameState state = GameSaver::Load(&outcome);
    levels.clear();
    for (const SavedLevelState& l : state.levelStates) levels.emplace_back(l);
    inventory.ResetPowerUps();
    for (const SavedPowerUpState& s : state.powerUps) {
        if (std::optional<PowerUp> p = PowerUp::FromState(s))
            inventory.powerUps.push_back(*p);
        else
            Log::Warning("save file: skipped a power-up of unknown type \"" + s.type + "\"");
    }
    inventory.lastPowerUpBonusTime = state.lastPowerUpBonusTime;
    return outcome;
}

void ProgressStore::Reset(PowerUpInventory& inventory) {
    levels.clear();
    inventory.powerUps.clear();
    GameSaver::Delete();
}

}  // namespace pm
