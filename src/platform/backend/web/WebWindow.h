// The browser's window: a WebGL2 canvas filling the page (drawing buffer in device pixels),
// the page's touch, mouse, key, wheel, resize and visibility events into the scene's input,
// screen and audio, and the browser's animation frames driving the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/common/FrameDriver.h"
#include "platform/core/FrameLoop.h"

namespace pm {

class Scene;

class WebWindow {
public:
    WebWindow();
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // Creates the WebGL2 context on the page's canvas; false with `error` set when the
    // browser has no WebGL2. The size comes from the page, not from the arguments.
    bool Open(const std::string& title, int width, int height, std::string& error);
    // Feeds this scene's input, screen and audio and installs the browser's sound (OpenAL on
    // Web Audio), vibration and share sheet.
    void InstallServices(Scene& scene);
    // The page's own loading veil stays up until the first frame, and the browser shows
    // nothing drawn before it: the loop's first frame is the loading screen. With `uiOnly`
    // that frame leaves the world out, as the screen's UI covers it; the world is drawn
    // behind it before play starts.
    void DrawNow(bool uiOnly = false);
    // Hands the loop to the browser's animation frames and returns at once with none: the
    // frames go on after the caller returns, for as long as the page lives. The options'
    // frame count, when given, still ends the run.
    std::optional<int> Run(FrameLoop& loop, FrameDriver::Options options,
                           const std::function<bool()>& shouldStop = {});

    // The frame drawn so far, as RGBA rows from the top; only valid inside the frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    void drawableSize(int& width, int& height) const;

    // The folder the page mounts its persistent storage on.
    static std::string PrefPath();
    // Whether `name` is a key name as the page reports keys (SDL's names: "Left", "A").
    static bool IsKeyName(const std::string& name);

    // Called by the page's event handlers (they are static C callbacks).
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
