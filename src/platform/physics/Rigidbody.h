// A kinematic body: each frame the physics phase moves its object by `velocity` times the
// game step. No forces and no gravity; the game moves everything else itself. Colliders on
// the object and its children move with it, are swept along the move, and their contacts are
// also reported to the body's object.
#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace pm {

class Rigidbody : public Component {
public:
    // World units per second.
    glm::vec3 velocity{0.0f};

protected:
    void Awake() final;
    void OnDestroy() final;
    void OnRetire() final { OnDestroy(); }
    void OnReuse() final { Awake(); }

private:
    friend class PhysicsWorld;
    size_t slot_ = 0;
};

}  // namespace pm
