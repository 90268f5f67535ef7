// The root of a UI tree, drawn over the world in screen space. Canvases draw (and take
// touches) in sortOrder, higher on top; its elements are laid out in reference pixels that
// are scaled to the screen, so a layout made for 1280x720 fits a phone held upright too.
// A canvas inside another canvas's tree is an ordinary element of that tree.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace pm {

enum class CanvasScaleMode {
    CONSTANT_PIXEL_SIZE,     // one reference pixel is scaleFactor physical pixels
    SCALE_WITH_SCREEN_SIZE,  // scaled from referenceResolution to the screen
};

class Canvas : public Component {
public:
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::SCALE_WITH_SCREEN_SIZE;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 follows the screen's width, 1 its height, between blends them (in log space, so a
    // screen twice as wide and half as high keeps the scale at 0.5).
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    // The player's size for the interface (1 = as laid out). It grows the layout only as far
    // as `minimumReferenceSize` reference pixels still fit the safe area, so a small screen
    // keeps everything on it rather than cut the edges off; never below 1.
    float userScale = 1.0f;
    glm::vec2 minimumReferenceSize{0.0f};

    // Physical pixels per reference pixel for the current screen.
    float ComputeScaleFactor() const;
    // The part of that scale the player's size makes, as far as the room allowed it (1 when
    // the screen has no room for more, `userScale` when it has room for all).
    float ComputeUserScale() const;
    // No canvas above it in the scene tree.
    bool isRootCanvas() const;

protected:
    void Awake() override;

private:
    // The last scale worked out and what from: every element's layout asks, many a frame.
    struct ScaleCache {
        int width = -1, height = -1;
        glm::vec2 reference{0.0f};
        float match = 0;
        float user = 1;
        glm::vec2 safe{0.0f};
        float scale = 1;
        float applied = 1;  // the user's part of `scale`
    };
    mutable ScaleCache scaleCache_;
};

}  // namespace pm
