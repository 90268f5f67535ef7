// The records of the save file, in the order their keys are written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pm {

struct SavedLevelState {
    int id = 0;
    int difficulty = 0;
    int stars = 0;
    int score = 0;
};

struct SavedPowerUpState {
    std::string type;  // the PowerUpType member's name
    int count = 0;
    std::string keptAs;  // while reading: the whole entry, when `type` names no member
};

struct SavedGameState {
    std::vector<SavedLevelState> levelStates;
    std::vector<SavedPowerUpState> powerUps;
    int64_t lastPowerUpBonusTime = 0;
    // Power-up entries of a type this game does not know (a later version's, say), as the JSON
    // text they were read as: never offered or counted, but written back after the others.
    std::vector<std::string> keptPowerUps;
};

}  // namespace pm
