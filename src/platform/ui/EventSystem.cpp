#include "platform/ui/EventSystem.h"

#include <set>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"

namespace pm {

EventSystem::EventSystem(Scene& scene) : scene_(scene), input_(scene.Module<Input>()) {}

Button* EventSystem::TopButtonAt(glm::vec2 point) const {
    std::vector<Ref<SceneObject>> hits = UI::RaycastAll(scene_, point);
    if (hits.empty()) return nullptr;
    for (SceneObject* o = hits.front().get(); o; o = o->parent()) {
        for (Button* b : o->GetComponents<Button>())
            if (b->enabled()) return b;
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(glm::vec2 point) const {
    Button* b = TopButtonAt(point);
    return b && b->IsInteractable() ? b : nullptr;
}

Button* EventSystem::LockedButtonAt(glm::vec2 point) const {
    Button* b = TopButtonAt(point);
    return b && b->IsLocked() ? b : nullptr;
}

Ref<Button> EventSystem::Down(Presses& presses, int id, glm::vec2 point) {
    // A pointer that goes down again without having lifted lets go of its old button first.
    if (presses.pressed.count(id)) Up(presses, id, point, false);
    presses.locked.erase(id);
    Ref<Button> button(ButtonAt(point));
    if (!button) {
        if (Button* locked = LockedButtonAt(point)) presses.locked[id] = Ref<Button>(locked);
        return nullptr;
    }
    presses.pressed[id] = button;
    ++button->pressCount_;
    button->onPress.Invoke();
    return button;
}

void EventSystem::UpLocked(Presses& presses, int id, glm::vec2 point, bool click) {
    auto it = presses.locked.find(id);
    if (it == presses.locked.end()) return;
    Ref<Button> button = it->second;
    presses.locked.erase(it);
    // Still locked and still under the finger: a button that opened meanwhile was not tapped.
    if (click && button && LockedButtonAt(point) == button.get()) button->onLockedClick.Invoke();
}

Ref<Button> EventSystem::Up(Presses& presses, int id, glm::vec2 point, bool click) {
    UpLocked(presses, id, point, click);
    auto it = presses.pressed.find(id);
    if (it == presses.pressed.end()) return nullptr;
    Ref<Button> button = it->second;
    presses.pressed.erase(it);
    if (!button) return nullptr;
    --button->pressCount_;
    // The release goes to the pressed button wherever the finger lifts, so a held spell
    // button always lets go; the click needs the finger still over it.
    button->onRelease.Invoke();
    if (!click || !button || ButtonAt(point) != button.get()) return nullptr;
    button->onClick.Invoke();
    return button;
}

Ref<Button> EventSystem::PointerDown(int pointerId, glm::vec2 point) {
    UI::UpdateLayout(scene_);
    return Down(synthetic_, pointerId, point);
}

Ref<Button> EventSystem::PointerUp(int pointerId, glm::vec2 point) {
    UI::UpdateLayout(scene_);
    return Up(synthetic_, pointerId, point, true);
}

void EventSystem::InputPhase() {
    UI::UpdateLayout(scene_);
    // A copy: a handler may change the UI, never the frame's touches.
    std::vector<Touch> touches = input_.touches();
    std::set<int> present;
    for (const Touch& t : touches) {
        present.insert(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Down(fingers_, t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Up(fingers_, t.fingerId, t.position, true);
                break;
            case TouchPhase::Canceled:
                Up(fingers_, t.fingerId, t.position, false);
                break;
            default:
                break;
        }
    }
    // Fingers the input forgot (focus lost) let go without a click.
    std::vector<int> lost;
    for (const auto* presses : {&fingers_.pressed, &fingers_.locked})
        for (const auto& [id, button] : *presses)
            if (!present.count(id)) lost.push_back(id);
    for (int id : lost) Up(fingers_, id, {0, 0}, false);
}

void EventSystem::LatePhase() {
    UI::UpdateLayout(scene_);
}

}  // namespace pm
