#include "platform/backend/sdl/gl/RadialFill.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace pm {
namespace {

// Where the ray from the centre at `turn` (0 up, clockwise, in turns) leaves the square.
glm::vec2 BorderPoint(float turn) {
    float angle = turn * glm::two_pi<float>();
    glm::vec2 d(std::sin(angle), std::cos(angle));
    float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * reach;
}

}  // namespace

std::vector<glm::vec2> RadialFill::Fan(float amount, bool clockwise) {
    std::vector<glm::vec2> fan;
    if (!(amount > 0.0f)) return fan;  // NaN as well
    amount = std::min(amount, 1.0f);
    fan.push_back(glm::vec2(0.5f));
    fan.push_back(BorderPoint(0.0f));
    // The corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn; the border bends only there.
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < amount) fan.push_back(BorderPoint(corner));
    fan.push_back(BorderPoint(amount));
    if (!clockwise)
        for (glm::vec2& p : fan) p.x = 1.0f - p.x;  // the mirror image sweeps the other way
    return fan;
}

}  // namespace pm
