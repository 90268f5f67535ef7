#include "spells/SpellFreezingBolt.h"

#include "characters/Character.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/SoundIds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "spells/SpellFreezingBoltBehaviour.h"

namespace pm {

void SpellFreezingBolt::Fire(glm::vec2 vector) {
    Spell::Fire(vector);
    SceneObject* projectile = PlaceProjectile(ObjectIds::FREEZING_BOLT, "", vector);
    if (!projectile) return;
    auto* behaviour = projectile->AddComponent<SpellFreezingBoltBehaviour>();
    behaviour->Setup(SharedSelf(), owner.get(), vector, SPEED, LoadClip(SoundIds::ICE_SHOT),
                     LoadClip(SoundIds::ICE_HIT));
    projectile->scene().Destroy(projectile, LIFETIME);
}

void SpellFreezingBolt::ApplyHitEffect(Character& target) {
    // Tint and slow draw their lengths separately.
    target.SetTintColor(TINT, config.duration.GetValue(1));
    CharacterEffect slow;
    slow.type = CharacterEffectType::SLOW;
    slow.endTime = Time::time() + config.duration.GetValue(1);
    // Under the target, so it goes with a target that is removed before the effect ends.
    slow.effectObject = target.scene().CreateObject("Slow", &target.sceneObject());
    Resources::Instantiate(ObjectIds::FROZEN_GROUND, target.scene(), slow.effectObject.get());
    target.SetEffect(slow);
}

}  // namespace pm
