/*
 * Gives the shared bolt flight its red cube, flickering model and hit burst.
 */
#include "spells/SpellFireBoltBehaviour.h"

#include "game/ids/ObjectIds.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "spells/BoltFlicker.h"

namespace pm {

void SpellFireBoltBehaviour::Start() {
    SpellBehaviour::Start();
    // Building over parts already put away here would add a second cube.
    if (!ReuseParts()) BuildParts();
}

void SpellFireBoltBehaviour::BuildParts() {
    BuildBolt({1, 0, 0, 1});
    // The look sits at minus its mesh's centre: centre 0.2, position -0.2, negated back to 0.2.
    if (SceneObject* look = BuildLook(ObjectIds::FIREBOLT_MODEL))
        look->AddComponent<BoltFlicker>()->centre = -look->localPosition;
}

void SpellFireBoltBehaviour::ShowHitEffect() {
    SceneObject& projectile = sceneObject();
    // Added after PutAwayParts has counted the children, so EndFlight can tell it from the bolt's
    // parts.
    SceneObject* burst = Resources::Instantiate(ObjectIds::FIREBOLT_HIT, scene(), &projectile);
    if (!burst) return;
    burst->SetName("Firebolt Hit");
    burst->SetPosition(projectile.position());
    burst->localScale = glm::vec3(1.0f);
}

}  // namespace pm
