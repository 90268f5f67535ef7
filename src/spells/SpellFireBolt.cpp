#include "spells/SpellFireBolt.h"

#include "game/ids/ObjectIds.h"
#include "game/ids/SoundIds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"
#include "spells/SpellFireBoltBehaviour.h"

namespace pm {

void SpellFireBolt::Fire(glm::vec2 vector) {
    Spell::Fire(vector);
    SceneObject* projectile = PlaceProjectile(ObjectIds::FIREBOLT, "Firebolt", vector);
    if (!projectile) return;
    auto* behaviour = projectile->AddComponent<SpellFireBoltBehaviour>();
    behaviour->Setup(SharedSelf(), owner.get(), vector, SPEED, LoadClip(SoundIds::FIRE_SHOT),
                     LoadClip(SoundIds::FIRE_HIT));
    projectile->scene().Destroy(projectile, LIFETIME);
}

}  // namespace pm
