/*
 * Enrols a collider in its scene's physics world for its lifetime and tests it alone against a
 * ray.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace pm {

void Collider::Awake() {
    scene().Module<PhysicsWorld>().Register(*this);
}

void Collider::OnDestroy() {
    // Find, not Module: a scene tearing down must not build a world just to leave it.
    if (PhysicsWorld* world = scene().FindModule<PhysicsWorld>()) world->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return sceneObject().GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       RaycastHit& hit) {
    glm::vec3 unit;
    // Must come before the box test, because unit is set only on success; a negative or NaN
    // maxDistance misses here too.
    if (!PhysicsWorld::NormalisedRay(direction, maxDistance, unit) ||
        !PhysicsWorld::TakesPart(*this))
        return false;
    float distance = 0.0f;
    glm::vec3 normal;
    if (!bounds().Raycast(origin, unit, maxDistance, distance, normal)) return false;
    // The unit vector keeps distance in world units: direction (0, 0, 5) to a face 3 away gives 3.
    hit = RaycastHit{Ref<Collider>(this), origin + unit * distance, distance, normal};
    return true;
}

}  // namespace pm
