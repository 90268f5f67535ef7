// The native window: SDL2 with an OpenGL ES 3.0 context, events into the platform, and the
// frame loop capped at the target frame rate (vsync where available).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/FrameLoop.h"

namespace pm {

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window; false with `error` set when there is no display or no GL ES 3.
    bool Open(const std::string& title, int width, int height, std::string& error);
    // Runs frames until the window closes, `frames` have run or `shouldStop` says so.
    int Run(FrameLoop& loop, std::optional<int> frames, const std::function<bool()>& shouldStop,
            const std::function<void(int)>& afterFrame);
    void drawableSize(int& width, int& height) const;

    // The per-user folder for saves and settings (SDL_GetPrefPath), empty when unknown.
    static std::string PrefPath();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
