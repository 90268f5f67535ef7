// Where content sits inside a rect: text in its label, children in a layout row.
#pragma once

#include <glm/glm.hpp>

namespace pm {

enum class TextAnchor {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

// The anchor as a fraction of the rect from its bottom-left corner: (0, 1) for UPPER_LEFT.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace pm
