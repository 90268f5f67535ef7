// A power-up inventory entry and the power-ups' tuning.
#pragma once

#include <optional>

#include "config/GameTypes.h"
#include "game/SavedGameState.h"

namespace pm {

class PowerUp {
public:
    static constexpr int EFFECT_DURATION = 10;  // seconds of game time
    static constexpr int HEAL_INCREASE = 25;    // health points
    static constexpr float INCREASE_DAMAGE_MULTIPLIER = 2;
    static constexpr float AIM_RANDOM_ANGLE = 30;  // degrees of spread of aimed shots

    PowerUp() = default;
    PowerUp(PowerUpType type_, int count_) : type(type_), count(count_) {}
    // None when the saved type names no power-up.
    static std::optional<PowerUp> FromState(const SavedPowerUpState& state);
    SavedPowerUpState GetState() const;

    PowerUpType type = PowerUpType::HEAL;
    int count = 0;
};

}  // namespace pm
