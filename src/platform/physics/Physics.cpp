/*
 * Forwards ray queries to the scene's physics world, looking it up without creating one, so a
 * scene that has none reports no hits.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace pm {

bool Physics::Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance, RaycastHit& hit, bool hitTriggers) {
    const PhysicsWorld* world = scene.FindModule<PhysicsWorld>();
    // On false, hit keeps whatever it held before, so callers must test the result before reading
    // it.
    return world && world->Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const glm::vec3& origin,
                                            const glm::vec3& direction, float maxDistance,
                                            bool hitTriggers) {
    const PhysicsWorld* world = scene.FindModule<PhysicsWorld>();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, hitTriggers);
}

}  // namespace pm
