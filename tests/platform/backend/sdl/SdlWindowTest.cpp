// The native window on SDL's offscreen driver (EGL, no display): a GPU reset reported by SDL
// rebuilds the renderer, and the frames after it are drawn again.
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace pm {
namespace {

TEST(SdlWindowTest, AGpuResetRebuildsTheRendererAndTheFramesAreDrawnAgain) {
    // Only this driver runs without a display; a machine without EGL cannot run the case.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Scene scene;
    FrameLoop loop(scene);
    SdlWindow window;
    std::string error;
    if (!window.Open("reset", 64, 48, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    window.Attach(scene);
    LogCapture log;
    std::vector<bool> drawn;  // per frame: whether it holds the renderer's clear colour
    FrameDriver::Options options;
    options.frames = 6;
    options.afterFrame = [&](int frame) {
        if (frame == 2) {
            SDL_Event reset{};
            reset.type = SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&reset);
        }
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // The clear colour is a dark green-grey; an undrawn frame reads as black.
        drawn.push_back(window.ReadPixels(rgba, w, h) && !rgba.empty() && rgba[1] > 20);
    };
    window.Run(loop, options);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "the GPU was reset"));
    EXPECT_TRUE(log.Contains("graphics rebuilt after the GPU was reset"));
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_TRUE(drawn[1]);
    EXPECT_TRUE(drawn[5]) << "the frames after the reset are drawn again";
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace pm
