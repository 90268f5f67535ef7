// Delivers touches to buttons: a finger that goes down over an interactable button presses
// it, lifting releases it, and lifting over the same button clicks it; the same tap on a
// locked button (see Button) fires its locked click instead. Runs in the input
// phase right after Input has updated the frame's touches. Synthetic pointers (the script's
// presses) go through the same hit test without appearing among the game's touches.
#pragma once

#include <map>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

class Button;
class Input;

class EventSystem : public SceneModule, public FrameSystem {
public:
    explicit EventSystem(Scene& scene);

    // The button a press at this point would reach: the topmost element under it, or the
    // nearest parent of it, carrying an enabled button; null when that button is not
    // interactable or nothing (or no button) is there.
    Button* ButtonAt(glm::vec2 screenPoint) const;
    // The locked button a press at this point would reach (see Button::IsLocked), or null.
    Button* LockedButtonAt(glm::vec2 screenPoint) const;

    // A synthetic pointer goes down or up at a screen point, dispatched at once; call these
    // during the input phase. Ids are the caller's own and never meet finger numbers.
    // Returns the button pressed, or null.
    Ref<Button> PointerDown(int pointerId, glm::vec2 screenPoint);
    // Releases what the pointer pressed; returns the button clicked, or null.
    Ref<Button> PointerUp(int pointerId, glm::vec2 screenPoint);

    void InputPhase() override;
    void LatePhase() override;

private:
    // What each pointer went down on: a button it pressed, or a locked one it only touched.
    struct Presses {
        std::map<int, Ref<Button>> pressed;
        std::map<int, Ref<Button>> locked;
    };
    // The topmost enabled button under the point, whether it can be pressed or not.
    Button* TopButtonAt(glm::vec2 point) const;
    Ref<Button> Down(Presses& presses, int id, glm::vec2 point);
    Ref<Button> Up(Presses& presses, int id, glm::vec2 point, bool click);
    void UpLocked(Presses& presses, int id, glm::vec2 point, bool click);

    Scene& scene_;
    Input& input_;
    Presses fingers_;
    Presses synthetic_;
};

}  // namespace pm
