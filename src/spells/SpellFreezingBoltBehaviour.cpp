/*
 * Gives the bolt its visible parts at start and leaves frost behind at a hit. Start builds parts
 * only when ReuseParts reports none to take over, so a reused bolt does not get a second cube.
 */
#include "spells/SpellFreezingBoltBehaviour.h"

#include "characters/Character.h"
#include "game/Engine.h"
#include "game/ids/ObjectIds.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "spells/Spell.h"

namespace pm {

void SpellFreezingBoltBehaviour::Start() {
    SpellBehaviour::Start();
    if (!ReuseParts()) BuildParts();
}

void SpellFreezingBoltBehaviour::BuildParts() {
    BuildBolt({0, 0, 1, 1});
    BuildLook(ObjectIds::FREEZING_BOLT_MODEL);
}

void SpellFreezingBoltBehaviour::ShowHitEffect() {
    // The caster's engine; the spell remembers it when the caster is gone.
    Engine* e = nullptr;
    if (Character* c = owner.get()) e = c->engine.get();
    if (!e && spell) e = spell->engine();
    // Last resort, a search of the scene, when neither caster nor spell yields an engine.
    if (!e) e = scene().FindObjectOfType<Engine>();
    if (!e) return;
    SceneObject* frost =
        Resources::Instantiate(ObjectIds::FREEZING_BOLT_HIT, scene(), &e->sceneObject());
    if (!frost) return;
    // The bolt's own position, copied since the frost is not its child.
    frost->SetPosition(sceneObject().position());
    frost->localScale = glm::vec3(1.0f);
    scene().Destroy(frost, HIT_EFFECT_TIME);
}

}  // namespace pm
