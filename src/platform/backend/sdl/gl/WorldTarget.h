// An offscreen picture the world is drawn into at fewer pixels than the screen has, then
// stretched over the whole screen, so the UI on top keeps every pixel while a slow GPU draws
// the world at a lower resolution. Create, use and free it with the GL context current.
#pragma once

namespace pm {

class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Whether the screen's framebuffer takes a stretched copy: a multisampled one does not.
    static bool ScreenTakesCopies();
    // Binds the target for drawing `width` x `height` of it (made at the screen's size when
    // that changes); false, with the screen's framebuffer bound, when the GPU refuses one.
    bool Begin(int width, int height, int screenWidth, int screenHeight);
    // Copies the target over the whole `screenWidth` x `screenHeight` screen, filtered, and
    // binds the screen's framebuffer again.
    void End(int screenWidth, int screenHeight);
    void Free();

private:
    unsigned int framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;  // as made: the screen's size
    int used_[2] = {0, 0};        // the part this frame draws
};

}  // namespace pm
