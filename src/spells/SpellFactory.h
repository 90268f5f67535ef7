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
    // Reads the sounds and bolt models of every kind ahead of play: the first cast of a kind
    // would otherwise read and decode its files in the middle of a fight.
    static void PreloadResources();
};

}  // namespace pm
