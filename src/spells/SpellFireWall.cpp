#include "spells/SpellFireWall.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "game/Engine.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/SoundIds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "spells/AreaSpellBehaviour.h"

namespace pm {

bool SpellFireWall::CanFire(glm::vec2 vector) {
    Character* caster = owner.get();
    if (!caster) return false;
    GridPos c = RoundToCell(vector);
    float dx = static_cast<float>(c.x - caster->position.x);
    float dy = static_cast<float>(c.y - caster->position.y);
    // Inside the grid or not, occupied or not: only the reach counts.
    return std::sqrt(dx * dx + dy * dy) <= config.maxDistance.GetValue(1);
}

void SpellFireWall::Fire(glm::vec2 vector) {
    Spell::Fire(vector);
    GridPos c = RoundToCell(vector);
    // Drawn in this order, once per cast: every cell burns as long and ticks in step.
    int r = RoundHalfToEven(config.radius.GetValue(1));
    float duration = config.duration.GetValue(1);
    float hitInterval = config.hitInterval.GetValue(1);
    Engine* e = engine_.get();
    if (r < 0 || !e) return;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            GridPos cell{c.x + dx, c.y + dy};
            if (dx * dx + dy * dy <= r * r && e->combat.CanCastAreaSpellAt(cell))
                Burn(cell, dx == 0 && dy == 0, duration, hitInterval);
        }
}

void SpellFireWall::Burn(GridPos cell, bool centre, float duration, float hitInterval) {
    Engine* e = engine_.get();
    Scene& scene = e->scene();
    SceneObject* fire = Resources::Instantiate(ObjectIds::FIREWALL, scene, &e->sceneObject());
    // The loader has logged the missing template; the cell still burns, unseen.
    if (!fire) fire = scene.CreateObject("Firewall", &e->sceneObject());
    fire->SetName("Firewall");
    fire->SetPosition({static_cast<float>(cell.x), FLAME_HEIGHT, static_cast<float>(cell.y)});
    // The flames stop a particle lifetime early, so the last ones die out as the cell goes.
    float emission = duration;
    if (ParticleSystem* flames = fire->GetComponentInChildren<ParticleSystem>()) {
        flames->Stop(true);
        emission = duration - flames->startLifetime;
        flames->duration = std::max(emission, 0.0f);
        flames->Play();
    }
    auto* burning = fire->AddComponent<AreaSpellBehaviour>();
    burning->Setup(e, owner.get(), SharedSelf(), cell, hitInterval,
                   centre ? LoadClip(SoundIds::AREA_BURN) : nullptr);
    scene.Destroy(fire, duration);
    e->combat.CastAreaSpellAt(burning, cell);
    burning->StartRoutine(burning->FadeOutGroundAfter(emission));
}

}  // namespace pm
