/*
 * Decides which points of a radially filled picture are covered, by comparing their angle around
 * the centre with the fill amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace pm {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::IsFilledAt(glm::vec2 uv) const {
    if (fillMethod == FillMethod::NONE || fillAmount_ >= 1.0f) return true;
    if (fillAmount_ <= 0.0f) return false;
    glm::vec2 d = uv - glm::vec2(0.5f);
    // The centre has no angle, so it counts as filled once the amount is above zero.
    if (d.x == 0.0f && d.y == 0.0f) return true;
    // Angle from straight up, growing clockwise on a y-up screen, in [0, 2 pi).
    float angle = std::atan2(d.x, d.y);
    if (angle < 0) angle += glm::two_pi<float>();
    float fraction = angle / glm::two_pi<float>();
    // Mirrors the angle: a quarter turn clockwise, 0.25, becomes 0.75, while straight up stays 0.
    if (!fillClockwise && fraction > 0.0f) fraction = 1.0f - fraction;
    return fraction < fillAmount_;
}

}  // namespace pm
