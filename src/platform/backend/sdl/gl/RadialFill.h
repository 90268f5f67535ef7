// The shape of a radial 360 fill: the sector of a rect that starts straight up from the
// centre and sweeps clockwise (or anticlockwise) through `amount` of a turn, as a fan.
// Angles are taken in the rect's own 0..1 space, as Image::IsFilledAt takes them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace pm {

class RadialFill {
public:
    // The fan in 0..1 rect space: the centre first, then points along the border in sweep
    // order; triangles are (0, i, i + 1). Empty for an amount of 0 (or less); for 1 (or
    // more) the whole border, the first border point repeated at the end.
    static std::vector<glm::vec2> Fan(float amount, bool clockwise);
};

}  // namespace pm
