#include "platform/backend/sdl/SdlEventTranslator.h"

#include <SDL.h>

#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"

namespace pm {
namespace {

// Fingers are numbered from 0 in the order they go down, as on a phone, where the game reads
// its first two touches as fingers 0 and 1. The mouse is finger 0 too; on a screen that has
// both, whichever comes first takes 0 and the other the next free id.
constexpr int MOUSE_FINGER = 0;

}  // namespace

void SdlEventTranslator::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth,
                                       int drawableHeight) {
    // A minimised window may report 0 x 0; keep the last scale rather than divide by it.
    if (windowWidth > 0 && windowHeight > 0 && drawableWidth > 0 && drawableHeight > 0) {
        scaleX_ = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
        scaleY_ = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    }
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

SdlEventTranslator::Outcome SdlEventTranslator::Translate(const SDL_Event& event, Input& input,
                                                          WindowEvents* window) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Outcome::QUIT;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            TranslateMouse(event, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event, input);
            break;
        case SDL_MOUSEWHEEL:
            TranslateWheel(event, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            TranslatePadButton(event, input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            TranslatePadAxis(event, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ReleasePad(event.cdevice.which, input);
            break;
        case SDL_WINDOWEVENT:
            return TranslateWindow(event, input, window);
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            ReleaseAll(input);
            SetPauseReason(BACKGROUND, true, window);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            SetPauseReason(BACKGROUND, false, window);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            ReleaseAll(input);
            SetGraphicsLost(true, window);
            return Outcome::GRAPHICS_LOST;
        default:
            break;
    }
    return Outcome::NONE;
}

void SdlEventTranslator::TranslateMouse(const SDL_Event& event, Input& input) {
    if (event.type == SDL_MOUSEMOTION) {
        // SDL also reports touches as a mouse; the finger events already counted them.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        mouseX_ = static_cast<float>(event.motion.x) * scaleX_;
        mouseY_ = static_cast<float>(event.motion.y) * scaleY_;
        input.QueueTouchTopLeft(MOUSE_FINGER, TouchAction::MOVE, mouseX_, mouseY_);
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (!down && !mouseDown_) return;  // pressed before the focus came back: not ours to lift
    if (down && !mouseDown_ && FingerHeld(MOUSE_FINGER)) return;  // a finger has 0 already
    mouseX_ = static_cast<float>(b.x) * scaleX_;
    mouseY_ = static_cast<float>(b.y) * scaleY_;
    TouchAction action =
        !down ? TouchAction::UP : (mouseDown_ ? TouchAction::MOVE : TouchAction::DOWN);
    mouseDown_ = down;
    input.QueueTouchTopLeft(MOUSE_FINGER, action, mouseX_, mouseY_);
}

bool SdlEventTranslator::FingerHeld(int id) const {
    for (const auto& [key, finger] : fingers_)
        if (finger.id == id) return true;
    return false;
}

int SdlEventTranslator::FreeFingerId() const {
    // The smallest id nothing held uses, so ids stay small and a lifted one is reused.
    std::set<int> used;
    for (const auto& [key, finger] : fingers_) used.insert(finger.id);
    if (mouseDown_) used.insert(MOUSE_FINGER);
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

void SdlEventTranslator::TranslateFinger(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // A mouse that SDL reports as a touch is finger 0 already.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    std::pair<int64_t, int64_t> key{f.touchId, f.fingerId};
    float x = f.x * static_cast<float>(drawableWidth_);
    float y = f.y * static_cast<float>(drawableHeight_);
    auto it = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
            int id = FreeFingerId();
            fingers_[key] = {id, x, y};
            input.QueueTouchTopLeft(id, TouchAction::DOWN, x, y);
        } else {
            it->second.x = x;
            it->second.y = y;
            input.QueueTouchTopLeft(it->second.id, TouchAction::MOVE, x, y);
        }
        return;
    }
    if (it == fingers_.end()) return;  // went down before the focus came back
    int id = it->second.id;
    if (event.type == SDL_FINGERMOTION) {
        it->second.x = x;
        it->second.y = y;
        input.QueueTouchTopLeft(id, TouchAction::MOVE, x, y);
    } else {
        fingers_.erase(it);
        input.QueueTouchTopLeft(id, TouchAction::UP, x, y);
    }
}

void SdlEventTranslator::TranslateKey(const SDL_Event& event, Input& input) {
    if (event.key.repeat) return;  // a held key is one press, however long
    std::string name = SDL_GetKeyName(event.key.keysym.sym);
    if (name.empty()) return;
    bool down = event.type == SDL_KEYDOWN;
    if (down) {
        heldKeys_.insert(name);
        input.QueueKey(name, true);
    } else if (heldKeys_.erase(name)) {
        input.QueueKey(name, false);
    }
}

void SdlEventTranslator::TranslatePadButton(const SDL_Event& event, Input& input) {
    const char* name = SDL_GameControllerGetStringForButton(
        static_cast<SDL_GameControllerButton>(event.cbutton.button));
    if (!name || !Gamepad::IsButton(name)) return;  // guide, paddles: the game has no use
    const std::pair<int64_t, std::string> key{event.cbutton.which, name};
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        if (heldPadButtons_.insert(key).second) input.QueuePadButton(name, true);
    } else if (heldPadButtons_.erase(key)) {
        input.QueuePadButton(name, false);
    }
}

void SdlEventTranslator::TranslatePadAxis(const SDL_Event& event, Input& input) {
    const char* name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
    if (!name || !Gamepad::IsAxis(name)) return;
    // -32768 to 32767: the same lean either way reads the same.
    input.QueuePadAxis(name, static_cast<float>(event.caxis.value) / 32767.0f);
}

void SdlEventTranslator::ReleasePad(int64_t which, Input& input) {
    // An unplugged pad sends no more ups: let go of what it held and centre its sticks.
    for (auto it = heldPadButtons_.begin(); it != heldPadButtons_.end();) {
        if (it->first != which) {
            ++it;
            continue;
        }
        input.QueuePadButton(it->second, false);
        it = heldPadButtons_.erase(it);
    }
    for (const char* axis : Gamepad::AXES) input.QueuePadAxis(axis, 0);
}

void SdlEventTranslator::TranslateWheel(const SDL_Event& event, Input& input) {
    const SDL_MouseWheelEvent& w = event.wheel;
    if (w.which == SDL_TOUCH_MOUSEID) return;
    float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    input.QueueScroll({w.preciseX * flip, w.preciseY * flip});
}

SdlEventTranslator::Outcome SdlEventTranslator::TranslateWindow(const SDL_Event& event,
                                                                Input& input,
                                                                WindowEvents* window) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another monitor may have another pixel density
            return Outcome::RESIZED;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseAll(input);
            SetPauseReason(UNFOCUSED, true, window);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPauseReason(UNFOCUSED, false, window);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            ReleaseAll(input);
            SetPauseReason(MINIMIZED, true, window);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPauseReason(MINIMIZED, false, window);
            break;
        default:
            break;
    }
    return Outcome::NONE;
}

void SdlEventTranslator::ReleaseAll(Input& input) {
    // Cancelled, not ended: a finger taken away by the system did not finish its gesture.
    if (mouseDown_) input.QueueTouchTopLeft(MOUSE_FINGER, TouchAction::CANCEL, mouseX_, mouseY_);
    mouseDown_ = false;
    for (const auto& [key, finger] : fingers_)
        input.QueueTouchTopLeft(finger.id, TouchAction::CANCEL, finger.x, finger.y);
    fingers_.clear();
    for (const std::string& name : heldKeys_) input.QueueKey(name, false);
    heldKeys_.clear();
    for (const auto& [which, name] : heldPadButtons_) input.QueuePadButton(name, false);
    heldPadButtons_.clear();
}

void SdlEventTranslator::SetGraphicsLost(bool lost, WindowEvents* window) {
    SetPauseReason(NO_GRAPHICS, lost, window);
}

void SdlEventTranslator::SetPauseReason(unsigned reason, bool on, WindowEvents* window) {
    pauseReasons_ = on ? (pauseReasons_ | reason) : (pauseReasons_ & ~reason);
    // Game time and real time stop with the sound, so nothing (a countdown included) runs
    // on while the player is away.
    if (window)
        window->SetAway(pauseReasons_ != 0);
    else
        Time::SetSuspended(pauseReasons_ != 0);
}

}  // namespace pm
