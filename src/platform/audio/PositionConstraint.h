// Keeps an object at a target object's position plus an offset, every frame; once the target
// is gone the object stays where it was last put.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace pm {

class PositionConstraint : public Component {
public:
    Ref<SceneObject> target;
    glm::vec3 offset{0.0f};  // world-space, added to the target's position

    // Follows `newTarget`; with keepOffset the present distance to it is kept, otherwise the
    // object moves onto it.
    void SetTarget(SceneObject* newTarget, bool keepOffset = false);
    // Moves the object now; nothing happens without a live target or while disabled.
    void Apply();

protected:
    void Update() override { Apply(); }
};

}  // namespace pm
