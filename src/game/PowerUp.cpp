#include "game/PowerUp.h"

namespace pm {

std::optional<PowerUp> PowerUp::FromState(const SavedPowerUpState& state) {
    auto type = PowerUpTypeFromName(state.type);
    if (!type) return std::nullopt;
    return PowerUp(*type, state.count);
}

SavedPowerUpState PowerUp::GetState() const { return {PowerUpTypeName(type), count}; }

}  // namespace pm
