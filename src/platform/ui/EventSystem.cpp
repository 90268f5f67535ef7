#include "platform/ui/EventSystem.h"

#include <set>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"

namespace pm {

EventSystem::EventSystem(Scene& scene) : scene_(scene), input_(scene.Module<Input>()) {}

Button* EventSystem::ButtonAt(glm::vec2 point) const {
    std::vector<Ref<SceneObject>> hits = UI::RaycastAll(scene_, point);
    if (hits.empty()) return nullptr;
    for (SceneObject* o = hits.front().get(); o; o = o->parent()) {
        for (Button* b : o->GetComponents<Button>())
            if (b->enabled()) return b->IsInteractable() ? b : nullptr;
    }
    return nullptr;
}

Ref<Button> EventSystem::Down(Presses& presses, int id, glm::vec2 point) {
    // A pointer that goes down again without having lifted lets go of its old button first.
    if (presses.count(id)) Up(presses, id, point, false);
    Ref<Button> button(ButtonAt(point));
    if (!button) return nullptr;
    presses[id] = button;
    ++button->pressCount_;
    button->onPress.Invoke();
    return button;
}

Ref<Button> EventSystem::Up(Presses& presses, int id, glm::vec2 point, bool click) {
    auto it = presses.find(id);
    if (it == presses.end()) return nullptr;
    Ref<Button> button = it->second;
    presses.erase(it);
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
    for (auto& [id, button] : fingers_)
        if (!present.count(id)) lost.push_back(id);
    for (int id : lost) Up(fingers_, id, {0, 0}, false);
}

void EventSystem::LatePhase() {
    UI::UpdateLayout(scene_);
}

}  // namespace pm
