/*
 * Lists a body in its scene's physics world from Awake until OnDestroy, so PhysicsPhase can move
 * it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace pm {

void Rigidbody::Awake() {
    scene().Module<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* world = scene().FindModule<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace pm
