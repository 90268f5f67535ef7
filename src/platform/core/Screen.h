// The screen the scene is shown on: size in physical pixels and the safe area (the part not
// covered by notches or rounded corners). Origin at the bottom-left, y up.
#pragma once

#include "platform/core/Scene.h"

namespace pm {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

class Screen : public SceneModule {
public:
    explicit Screen(Scene&) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Set by the backend on start and on every resize; the safe area follows a full screen
    // unless the backend reports one.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
        safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
    const PixelRect& safeArea() const { return safeArea_; }
    void SetSafeArea(const PixelRect& area) { safeArea_ = area; }
    // The system asks for less motion (an accessibility setting, where a backend can tell).
    bool prefersReducedMotion() const { return prefersReducedMotion_; }
    void SetPrefersReducedMotion(bool on) { prefersReducedMotion_ = on; }

private:
    int width_ = 1280;
    int height_ = 720;
    PixelRect safeArea_{0, 0, 1280, 720};
    bool prefersReducedMotion_ = false;
};

}  // namespace pm
