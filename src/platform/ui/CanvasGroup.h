// An opacity group: fades a panel and everything under it, and decides whether the panel
// catches touches. Nested groups multiply their alpha and AND their flags. A group at alpha 0
// that still blocks raycasts keeps catching touches; hiding a panel means both (SetShown).
#pragma once

#include "platform/core/Component.h"

namespace pm {

// What the groups above an element (its own included) make of it.
struct UIGroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    // Shown: opaque and catching touches. Hidden: transparent and letting touches through.
    void SetShown(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        blocksRaycasts = shown;
    }

    // The enabled groups on `object` and all its parents, combined.
    static UIGroupState StateOf(const SceneObject& object);
    // `state` with the enabled groups of `object` itself added.
    static UIGroupState Combine(UIGroupState state, const SceneObject& object);
};

}  // namespace pm
