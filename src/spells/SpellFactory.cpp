#include "spells/SpellFactory.h"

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
        default:
            return std::make_shared<Spell>(owner);
    }
}

}  // namespace pm
