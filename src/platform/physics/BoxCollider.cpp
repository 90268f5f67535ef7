#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace pm {

namespace {

const glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

// Rotation times scale of one object's local transform.
glm::mat3 LocalLinear(const SceneObject& o) {
    glm::mat3 m = glm::mat3_cast(o.localRotation);
    m[0] *= o.localScale.x;
    m[1] *= o.localScale.y;
    m[2] *= o.localScale.z;
    return m;
}

}  // namespace

Aabb BoxCollider::bounds() const {
    // The same transform as SceneObject::LocalToWorld, composed as 3x3 plus offset: bounds
    // are computed for every collider every step and for every ray.
    const SceneObject& self = sceneObject();
    glm::mat3 linear = LocalLinear(self);
    glm::vec3 c = linear * center + self.localPosition;
    for (const SceneObject* p = self.parent(); p; p = p->parent()) {
        // Most parents neither turn nor scale (the arena, the level, the engine): they only
        // shift, and their unit matrix would change nothing but the sign of a zero.
        if (p->localRotation == IDENTITY && p->localScale == glm::vec3(1.0f)) {
            c += p->localPosition;
            continue;
        }
        const glm::mat3 parentLinear = LocalLinear(*p);
        linear = parentLinear * linear;
        c = parentLinear * c + p->localPosition;
    }
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Each world axis gets the reach of the three turned and scaled half-edges along it.
    glm::vec3 e;
    for (int row = 0; row < 3; ++row)
        e[row] = std::abs(linear[0][row]) * h.x + std::abs(linear[1][row]) * h.y +
                 std::abs(linear[2][row]) * h.z;
    return Aabb::FromCenterExtents(c, e);
}

}  // namespace pm
