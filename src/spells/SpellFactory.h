// Makes the spell object of a kind for a caster.
#pragma once

#include <memory>

#include "config/GameTypes.h"

namespace pm {

class Character;
class Spell;

class SpellFactory {
public:
    // A plain spell of kind NO_SPELL for any value that names no kind. Keeps nothing.
    static std::shared_ptr<Spell> CreateSpell(SpellType type, Character* owner);
};

}  // namespace pm
