/*
 * Launches a fire bolt by giving a placed projectile its behaviour, flight, sounds and end, and
 * builds spare projectiles ahead of a cast.
 */
#include "spells/SpellFireBolt.h"

#include <string>

#include "game/ids/ObjectIds.h"
#include "game/ids/SoundIds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "spells/SpellFireBoltBehaviour.h"

namespace pm {

void SpellFireBolt::Fire(glm::vec2 vector) {
    // Comes first, so the charge is spent and the shot counted even when no projectile can be
    // made.
    Spell::Fire(vector);
    // Made once: a volley's casts build no strings.
    static const std::string path = ObjectIds::FIREBOLT, name = "Firebolt",
                             shot = SoundIds::FIRE_SHOT, hit = SoundIds::FIRE_HIT;
    SceneObject* projectile = PlaceProjectile(path, name, vector);
    if (!projectile) return;
    auto* behaviour = projectile->GetComponent<SpellFireBoltBehaviour>();
    if (!behaviour) behaviour = projectile->AddComponent<SpellFireBoltBehaviour>();
    LoadSounds(shot, hit);
    behaviour->Setup(SharedSelf(), owner.get(), vector, SPEED, shotSound_, hitSound_);
    behaviour->SetShelf(Shelf(path));
    // Must follow SetShelf: EndAfter chooses between retiring and destroying by the shelf set at
    // that moment.
    behaviour->EndAfter(LIFETIME);
}

SceneObject* SpellFireBolt::MakeSpare(Scene& scene, SceneObject& parent) {
    SceneObject* projectile = Resources::Instantiate(ObjectIds::FIREBOLT, scene, &parent);
    if (!projectile) return nullptr;
    projectile->SetName("Firebolt");
    auto* behaviour = projectile->AddComponent<SpellFireBoltBehaviour>();
    // Counts the template's children before any part is added; the cast's own Setup replaces the
    // nulls.
    behaviour->Setup(nullptr, nullptr, {1, 0}, SPEED, nullptr, nullptr);
    return projectile;
}

}  // namespace pm
