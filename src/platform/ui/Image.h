// A picture by resource path, tinted by its colour, optionally drawn as a radial fill: a
// sector that grows from the top of the picture as fillAmount goes from 0 to 1.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"

namespace pm {

enum class FillMethod {
    NONE,        // the whole picture
    RADIAL_360,  // a sector from the top, clockwise unless fillClockwise is false
};

class Image : public Graphic {
public:
    // Resource path of the picture ("Textures/GUI/star_filled"); empty: a plain rect.
    std::string sprite;
    // The part of the picture shown, as fractions of it from its bottom-left (min x, min y,
    // max x, max y): pictures of one sheet draw together.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    FillMethod fillMethod = FillMethod::NONE;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // Whether the fill covers a point of the picture, given as fractions of its rect from
    // the bottom-left (the renderer's rule, kept here so it can be tested without drawing).
    bool IsFilledAt(glm::vec2 uv) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace pm
