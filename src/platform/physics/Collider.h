// A collision volume on a scene object, solid or trigger. Colliders join their scene's
// PhysicsWorld when added and leave it when destroyed; contacts and rays test their world box.
#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Aabb.h"

namespace pm {

struct RaycastHit;
class Rigidbody;

class Collider : public Component {
public:
    // A trigger reports contacts with every volume it meets; two solids meet silently.
    bool isTrigger = false;

    // The volume in world space, as of the object's transform right now.
    virtual Aabb bounds() const = 0;

    // The body that moves this collider: on its object or the nearest parent with one.
    Rigidbody* attachedRigidbody() const;

    // This volume alone against a ray, by the rules of Physics::Raycast: the direction is
    // normalised, a ray starting inside misses, and a collider that takes no part misses.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit);

protected:
    Collider() = default;
    void Awake() final;
    void OnDestroy() final;
    // Out of the world while put away; back with a new registration number, as a new one.
    void OnRetire() final { OnDestroy(); }
    void OnReuse() final { Awake(); }

private:
    friend class PhysicsWorld;
    uint32_t id_ = 0;  // registration order; breaks ties between equal ray distances
    size_t slot_ = 0;  // index in the world's list, for constant-time removal
};

}  // namespace pm
