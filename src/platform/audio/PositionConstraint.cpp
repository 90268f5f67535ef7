/*
 * Places the object at its target's position plus an offset: SetTarget works out that offset from
 * where both stand now and calls Apply, which Update repeats later.
 */
#include "platform/audio/PositionConstraint.h"

#include "platform/core/SceneObject.h"

namespace pm {

void PositionConstraint::SetTarget(SceneObject* newTarget, bool keepOffset) {
    target = Ref<SceneObject>(newTarget);
    offset = keepOffset && newTarget ? sceneObject().position() - newTarget->position()
                                     : glm::vec3(0.0f);
    Apply();
}

void PositionConstraint::Apply() {
    SceneObject* t = target.get();
    if (!t || !IsActiveAndEnabled()) return;
    sceneObject().SetPosition(t->position() + offset);
}

}  // namespace pm
