/*
 * Turns a cast into a flying projectile and a hit into a tint and a slow. Fire takes a projectile
 * from PlaceProjectile, makes sure it has a behaviour, then gives it the caster, direction, speed
 * and sounds. MakeSpare builds the same pair ahead of time with empty fields, which Fire fills in
 * later through Setup.
 */
#include "spells/SpellFreezingBolt.h"

#include <string>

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
    // Made once: a volley's casts build no strings.
    static const std::string path = ObjectIds::FREEZING_BOLT, noName, shot = SoundIds::ICE_SHOT,
                             hit = SoundIds::ICE_HIT;
    SceneObject* projectile = PlaceProjectile(path, noName, vector);
    // With no projectile the cast ends here, after Spell::Fire has already run.
    if (!projectile) return;
    auto* behaviour = projectile->GetComponent<SpellFreezingBoltBehaviour>();
    if (!behaviour) behaviour = projectile->AddComponent<SpellFreezingBoltBehaviour>();
    // Must come before Setup, which is handed the two sound fields.
    LoadSounds(shot, hit);
    behaviour->Setup(SharedSelf(), owner.get(), vector, SPEED, shotSound_, hitSound_);
    behaviour->SetShelf(Shelf(path));
    // At 20 cells per second, 10 seconds is room for about 200 cells of flight.
    behaviour->EndAfter(LIFETIME);
}

SceneObject* SpellFreezingBolt::MakeSpare(Scene& scene, SceneObject& parent) {
    SceneObject* projectile = Resources::Instantiate(ObjectIds::FREEZING_BOLT, scene, &parent);
    if (!projectile) return nullptr;
    auto* behaviour = projectile->AddComponent<SpellFreezingBoltBehaviour>();
    // The direction (1, 0) only holds the place until Fire calls Setup again.
    behaviour->Setup(nullptr, nullptr, {1, 0}, SPEED, nullptr, nullptr);
    return projectile;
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
