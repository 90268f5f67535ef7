/*
 * Rounds points to grid cells; NaN and infinities become 0.
 */
#include "spells/PositionalSpell.h"

#include <algorithm>
#include <cmath>

namespace pm {

int PositionalSpell::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return 0;
    value = std::clamp(value, -1e9f, 1e9f);  // keeps the cast to int defined
    float f = std::floor(value);
    float rest = value - f;
    // For -0.5 the floor is -1 and fmod gives -1, so oddness is tested against 0, not 1.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(f, 2.0f) != 0)) f += 1;
    return static_cast<int>(f);
}

GridPos PositionalSpell::RoundToCell(glm::vec2 point) {
    return {RoundHalfToEven(point.x), RoundHalfToEven(point.y)};
}

}  // namespace pm
