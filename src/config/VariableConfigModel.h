// A level-scaled number of the configuration: a base that grows per level, plus an optional
// random spread drawn anew on every use.
#pragma once

namespace pm {

struct VariableConfigModel {
    float constant = 0;
    float linearLevelMultiplier = 0;
    float maxRandomConstant = 0;
    float maxRandomLinearLevelMultiplier = 0;

    // Base plus a fresh draw of the spread; draws from Random only when a random field is
    // non-zero, so fixed values leave the shared random sequence untouched.
    float GetValue(float level) const;
    // The base alone, the lowest value when the spread is positive.
    float GetMinValue(float level) const;
    // The base plus the whole spread.
    float GetMaxValue(float level) const;
    // The largest integer not greater than GetValue (-0.5 gives -1); draws as GetValue does.
    int GetFloorValue(float level) const;

    bool HasRandomPart() const {
        return maxRandomConstant != 0 || maxRandomLinearLevelMultiplier != 0;
    }
};

}  // namespace pm
