// The base of what a canvas draws (images, text): a colour, and whether touches stop on it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace pm {

class RectTransform;

class Graphic : public Component {
public:
    // Multiplies the picture or glyphs; alpha fades just this element.
    glm::vec4 color{1.0f};
    // Touches landing on the element stop here (and reach a button on it or above it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    // Subclasses overriding Awake call this first.
    void Awake() override;
};

}  // namespace pm
