// The native window: SDL2 with an OpenGL ES 3.0 context, events into the scene's input,
// screen and audio, and the frame loop capped at the target frame rate (vsync where available).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/common/FrameDriver.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/core/FrameLoop.h"

namespace pm {

class Scene;

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window; false with `error` set when there is no display or no GL ES 3.
    // Without a display SDL would quietly draw offscreen; that counts as no display unless
    // SDL_VIDEODRIVER asks for it.
    bool Open(const std::string& title, int width, int height, std::string& error);
    // Feeds this scene's Input, Screen and Audio from now on and sizes its Screen to the
    // drawable at once (so layout can run before the first frame). The scene must outlive
    // the window's use of it. Run attaches the loop's scene itself when none is attached.
    void Attach(Scene& scene);
    // Attaches the scene and gives it the real devices: SDL haptics, the clipboard for
    // sharing, and OpenAL sound, which Open started opening and Run hands over before the
    // first frame.
    void InstallServices(Scene& scene);
    // Draws the attached scene once as it stands, outside the frame loop: a loading screen
    // for the start-up work that the first frame does. With `uiOnly` the world is left out,
    // for a screen whose UI covers it (fewer render states to compile before it shows).
    void DrawNow(bool uiOnly = false);
    // Runs frames until the window closes, the options' frames have run or `shouldStop` says
    // so, and returns how many ran (never none here: the native loop ends before it returns).
    std::optional<int> Run(FrameLoop& loop, FrameDriver::Options options,
                           const std::function<bool()>& shouldStop = {});
    // Drawable size in pixels (the window size times the pixel density).
    void drawableSize(int& width, int& height) const;

    // The frame drawn so far, as RGBA rows from the top; false when no window is open.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // Frames per second over the last Run, real time; 0 before any.
    double measuredFrameRate() const;
    // Milliseconds of work a frame over the last Run (update, draw and swap; the wait for the
    // frame cap left out), and what its last frame drew; for benchmarks and the log.
    double workPerFrameMs() const;
    GlRenderer::FrameStats lastFrameStats() const;

    // The per-user folder for saves and settings (SDL_GetPrefPath), empty when unknown.
    static std::string PrefPath();
    // Whether `name` is a key name exactly as SDL reports it ("Left", "A", "Escape").
    static bool IsKeyName(const std::string& name);

private:
    void UpdateSize();
    void PollEvents(bool& quit);
    // After a GPU reset: builds the renderer again; false once that has failed for too long.
    bool RestoreGraphics();
    void WaitForFrameEnd(uint64_t frameStart);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
