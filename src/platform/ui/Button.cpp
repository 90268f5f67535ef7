/*
 * Settles whether a button takes presses or counts as locked: both need it active and its groups
 * willing, so its own flag alone separates the two.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace pm {

void Button::Awake() {
    RectTransform::Of(sceneObject());
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(sceneObject()).interactable;
}

bool Button::IsLocked() const {
    return !interactable && IsActiveAndEnabled() &&
           CanvasGroup::StateOf(sceneObject()).interactable;
}

}  // namespace pm
