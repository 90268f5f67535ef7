// A text label: the string, its font by resource path, size, alignment and an optional outline.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace pm {

class Text : public Graphic {
public:
    std::string text;
    // Resource path of the font ("AldotheApache"); empty or missing: the UI's default font.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    // The outline is drawn as a copy of the glyphs shifted by outlineDistance pixels.
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 outlineDistance{1.0f, -1.0f};
};

}  // namespace pm
