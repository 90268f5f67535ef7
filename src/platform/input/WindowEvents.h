// The window's own changes as the game sees them: the screen's size, and whether the app is
// away (unfocused, minimised, in the background). A backend reports them here and a replayed
// script does the same, so both reach the game one way and a recorder hears of each.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Scene.h"

namespace pm {

class WindowEvents : public SceneModule {
public:
    explicit WindowEvents(Scene& scene) : scene_(scene) {}

    struct Change {
        enum class Kind { RESIZE, FOCUS };
        Kind kind = Kind::RESIZE;
        // The frame that first runs with the change: it comes between frames.
        int64_t frame = 0;
        int width = 0, height = 0;  // resize: the new drawable size in pixels
        bool away = false;          // focus: lost (true) or back (false)
    };

    // The drawable is now `width` x `height` pixels; the screen takes it, so layout and the
    // camera follow on the next frame. Sizes below one pixel (a minimised window) are ignored.
    void Resize(int width, int height);
    // The same asked by a replay: applied at once, and the real window, when there is one,
    // is asked to take that size too.
    void RequestResize(int width, int height);
    // While away neither clock runs and the sound holds.
    void SetAway(bool away);
    bool away() const { return away_; }

    // Told of every change that took effect (a repeated size or state is no change).
    std::function<void(const Change&)> observer;
    // Installed by a backend whose window can be resized from inside, in drawable pixels.
    std::function<void(int, int)> resizeWindow;

private:
    void Tell(Change change);

    Scene& scene_;
    bool away_ = false;
};

}  // namespace pm
