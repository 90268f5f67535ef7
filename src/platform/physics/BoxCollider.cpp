#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace pm {

Aabb BoxCollider::bounds() const {
    const glm::mat4 m = sceneObject().LocalToWorld();
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Each world axis gets the reach of the three turned and scaled half-edges along it.
    glm::vec3 e;
    for (int row = 0; row < 3; ++row)
        e[row] = std::abs(m[0][row]) * h.x + std::abs(m[1][row]) * h.y + std::abs(m[2][row]) * h.z;
    return Aabb::FromCenterExtents(c, e);
}

}  // namespace pm
