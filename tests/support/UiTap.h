// A tap on a named UI element at its centre, through the same hit test as a finger, as a
// script's "click" does: a hidden or covered button is not pressed.
//   EXPECT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/0"));
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"

namespace pm::test {

// True when the tap landed on the named element's own button (or one it contains), which the
// click then reached (the click may well destroy the button, as a new alert does).
inline bool Tap(Scene& scene, const std::string& name) {
    SceneObject* target = scene.Module<UIRegistry>().Find(name);
    if (!target) {
        ADD_FAILURE() << "no UI element is named " << name;
        return false;
    }
    UI::UpdateLayout(scene);
    const glm::vec2 centre = RectTransform::Of(*target).screenCenter();
    EventSystem& events = scene.Module<EventSystem>();
    static int nextId = 1 << 20;  // far from finger numbers and the script's own ids
    const int id = nextId++;
    Button* under = events.ButtonAt(centre);
    SceneObject* reached = under ? &under->sceneObject() : nullptr;
    const bool onTarget = reached && (reached == target || reached->IsDescendantOf(*target));
    events.PointerDown(id, centre);
    events.PointerUp(id, centre);
    return onTarget;
}

}  // namespace pm::test
