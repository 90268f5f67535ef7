// Scene queries against colliders: ray casts for the first hit or all hits.
// Rays meet solids and triggers alike (unless asked not to), skip colliders that take no part
// (disabled, inactive, being destroyed), and never report a box that contains their origin.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace pm {

class Scene;

class Physics {
public:
    // The nearest collider along the ray within maxDistance (may be +infinity). `direction`
    // need not be unit length; a zero direction meets nothing. Equal distances go to the
    // collider added first.
    static bool Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance, RaycastHit& hit, bool hitTriggers = true);
    // Every collider along the ray within maxDistance, nearest first.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(Scene& scene, const glm::vec3& origin,
                                                            const glm::vec3& direction,
                                                            float maxDistance,
                                                            bool hitTriggers = true);
};

}  // namespace pm
