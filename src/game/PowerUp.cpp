/*
 * Converts an inventory entry to and from its save record, matching the type by name and rejecting
 * unknown names.
 */
#include "game/PowerUp.h"

#include <string>

namespace pm {

std::optional<PowerUp> PowerUp::FromState(const SavedPowerUpState& state) {
    auto type = ParseEnum<PowerUpType>(state.type);
    if (!type) return std::nullopt;
    return PowerUp(*type, state.count);
}

SavedPowerUpState PowerUp::GetState() const {
    return {std::string(ToString(type)), count};
}

}  // namespace pm
