// Turns SDL's events into the platform's input (the mouse as finger 0, touches, keys, the
// wheel, game controllers' buttons and sticks) and its focus and background changes into
// WindowEvents' away state, which holds the clocks and the sound. Pure: no SDL calls, so tests feed
// it hand-made events without a display.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

union SDL_Event;

namespace pm {

class Input;
class WindowEvents;

class SdlEventTranslator {
public:
    // What the window itself must do after an event. GRAPHICS_LOST: the GPU device or its
    // render targets were reset; the clocks and the sound hold until SetGraphicsLost(false).
    enum class Outcome { NONE, QUIT, RESIZED, GRAPHICS_LOST };

    // Mouse events come in window coordinates, touches normalised to the window; both become
    // drawable pixels (larger than window coordinates on high-DPI screens).
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Queues what `event` means into `input`; tells `window` (may be null: the clocks alone
    // stop then) when the app goes away (focus lost, minimised, in the background) or is back.
    Outcome Translate(const SDL_Event& event, Input& input, WindowEvents* window);

    // Cancels every held finger and lifts every held key, so nothing stays down while the
    // window is away (its own up events may never come).
    void ReleaseAll(Input& input);

    // Holds (or lets go of) the clocks and the sound while the window has no graphics.
    void SetGraphicsLost(bool lost, WindowEvents* window);

    bool mouseDown() const { return mouseDown_; }
    int heldFingerCount() const { return static_cast<int>(fingers_.size()); }

private:
    // Why sound is held; it plays again only when none is left.
    enum PauseReason : unsigned { UNFOCUSED = 1, MINIMIZED = 2, BACKGROUND = 4, NO_GRAPHICS = 8 };

    void TranslateMouse(const SDL_Event& event, Input& input);
    void TranslateFinger(const SDL_Event& event, Input& input);
    void TranslateKey(const SDL_Event& event, Input& input);
    void TranslateWheel(const SDL_Event& event, Input& input);
    void TranslatePadButton(const SDL_Event& event, Input& input);
    void TranslatePadAxis(const SDL_Event& event, Input& input);
    void ReleasePad(int64_t which, Input& input);
    Outcome TranslateWindow(const SDL_Event& event, Input& input, WindowEvents* window);
    void SetPauseReason(unsigned reason, bool on, WindowEvents* window);
    bool FingerHeld(int id) const;
    int FreeFingerId() const;

    float scaleX_ = 1, scaleY_ = 1;  // drawable pixels per window coordinate
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;  // last mouse position, top-left drawable pixels
    struct HeldFinger {
        int id;
        float x, y;  // last position, top-left drawable pixels
    };
    // Keyed by (touch device, SDL finger): SDL's finger ids are only unique per device.
    std::map<std::pair<int64_t, int64_t>, HeldFinger> fingers_;
    std::set<std::string> heldKeys_;
    std::set<std::pair<int64_t, std::string>> heldPadButtons_;  // (controller, button)
    unsigned pauseReasons_ = 0;
};

}  // namespace pm
