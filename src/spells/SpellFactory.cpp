/*
 * Maps each spell kind to its class and loads the kinds' files early.
 */
#include "spells/SpellFactory.h"

#include "game/ids/ObjectIds.h"
#include "game/ids/SoundIds.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/RenderResources.h"
#include "spells/SpellFireBolt.h"
#include "spells/SpellFireWall.h"
#include "spells/SpellFreezingBolt.h"

namespace pm {

std::shared_ptr<Spell> SpellFactory::CreateSpell(SpellType type, Character* owner) {
    switch (type) {
        case SpellType::FREEZING_BOLT:
            return std::make_shared<SpellFreezingBolt>(owner);
        case SpellType::FIREBOLT:
            return std::make_shared<SpellFireBolt>(owner);
        case SpellType::FIREWALL:
            return std::make_shared<SpellFireWall>(owner);
        // NO_SPELL and values outside the enum both land here, so a caller gets a usable spell
        // object rather than null.
        default:
            return std::make_shared<Spell>(owner);
    }
}

void SpellFactory::PreloadResources() {
    for (const char* clip : {SoundIds::FIRE_SHOT, SoundIds::FIRE_HIT, SoundIds::ICE_SHOT,
                             SoundIds::ICE_HIT, SoundIds::AREA_BURN})
        LoadClip(clip);
    // Only the two bolts have a model to read; the fire wall's template is built from a quad and
    // particles.
    for (const char* model : {ObjectIds::FIREBOLT_MODEL, ObjectIds::FREEZING_BOLT_MODEL})
        RenderResources::LoadMesh(model);
}

}  // namespace pm
