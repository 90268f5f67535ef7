// What a ray cast reports about one collider it met.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace pm {

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};   // where the ray enters the collider's box
    float distance = 0.0f;   // from the ray's origin, in world units
    glm::vec3 normal{0.0f};  // of the entered face, pointing back out of the box
};

}  // namespace pm
