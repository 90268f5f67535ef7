// What the touch controls and the quick slots read of a spell: its charge and its kind. A build
// without the spells module has no spell to read: every slot reads as empty and ready.
#pragma once

#include "config/GameTypes.h"

#if __has_include("spells/Spell.h")
#include "spells/Spell.h"
#define PM_HAS_SPELLS 1
#else
namespace pm {
class Spell;
}
#endif

namespace pm {

// 0 right after firing, 1 when ready.
inline float SpellCooldown(Spell& spell) {
#ifdef PM_HAS_SPELLS
    return spell.cooldown;
#else
    (void)spell;
    return 1;
#endif
}

inline SpellType SpellTypeOf(Spell& spell) {
#ifdef PM_HAS_SPELLS
    return spell.GetSpellType();
#else
    (void)spell;
    return SpellType::NO_SPELL;
#endif
}

// The bolts fly along a drag; the fire wall lands on a tapped target.
inline bool IsDirectionalSpell(Spell& spell) {
    SpellType t = SpellTypeOf(spell);
    return t == SpellType::FIREBOLT || t == SpellType::FREEZING_BOLT;
}
inline bool IsPositionalSpell(Spell& spell) {
    return SpellTypeOf(spell) == SpellType::FIREWALL;
}

}  // namespace pm
