/*
 * Computes level-scaled numbers as a base plus a spread, both linear in the level. With constant
 * 10, multiplier 2 and random constant 4, level 3 gives a range from 16 to 20.
 */
#include "config/VariableConfigModel.h"

#include <cmath>

#include "platform/core/Random.h"

namespace pm {
namespace {

float Spread(const VariableConfigModel& v, float level) {
    return v.maxRandomConstant + v.maxRandomLinearLevelMultiplier * level;
}

}  // namespace

float VariableConfigModel::GetValue(float level) const {
    float base = GetMinValue(level);
    if (!HasRandomPart()) return base;
    float random = Random::Value() * Spread(*this, level);
    return random + base;
}

float VariableConfigModel::GetMinValue(float level) const {
    return constant + linearLevelMultiplier * level;
}

float VariableConfigModel::GetMaxValue(float level) const {
    float spread = HasRandomPart() ? Spread(*this, level) : 0.0f;
    return GetMinValue(level) + spread;
}

int VariableConfigModel::GetFloorValue(float level) const {
    // The floor comes before the cast because the cast alone truncates towards zero and would turn
    // -0.5 into 0.
    return static_cast<int>(std::floor(GetValue(level)));
}

}  // namespace pm
