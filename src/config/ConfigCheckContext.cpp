#include "config/ConfigCheckContext.h"

#include <algorithm>
#include <sstream>

namespace pm {

std::string ConfigCheckContext::Num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string ConfigCheckContext::Index(const std::string& base, size_t i) {
    return base + "/" + std::to_string(i);
}

int ConfigCheckContext::Trunc(float v) {
    // Truncation toward zero, as the level loader converts cells and angles.
    return static_cast<int>(std::clamp(v, -1e9f, 1e9f));
}

std::string ConfigCheckContext::Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

ConfigCheckContext::Bounds ConfigCheckContext::RangeOf(const VariableConfigModel& v,
                                                       float fromLevel, float toLevel) {
    Bounds b{v.GetMinValue(fromLevel), v.GetMinValue(fromLevel), fromLevel, fromLevel};
    for (float level : {fromLevel, toLevel}) {
        for (float value : {v.GetMinValue(level), v.GetMaxValue(level)}) {
            if (value < b.lowest) b.lowest = value, b.lowestAt = level;
            if (value > b.highest) b.highest = value, b.highestAt = level;
        }
    }
    return b;
}

// The screen drag direction a drag vector becomes once turned by the camera's turn, as the

}  // namespace pm
