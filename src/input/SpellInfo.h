// What the touch controls and the quick slots read of a spell: its charge and its kind.
#pragma once

#include "config/GameTypes.h"
#include "spells/Spell.h"

namespace pm {

// 0 right after firing, 1 when ready.
inline float SpellCooldown(Spell& spell) {
    return spell.cooldown;
}
inline SpellType SpellTypeOf(Spell& spell) {
    return spell.GetSpellType();
}
// The bolts fly along a drag; the fire wall lands on a tapped target.
inline bool IsDirectionalSpell(Spell& spell) {
    return spell.IsDirectional();
}
inline bool IsPositionalSpell(Spell& spell) {
    return spell.IsPositional();
}

}  // namespace pm
