// A spell cast at a cell: its hits are burning-ground ticks and NPCs aim it at their
// target's cell.
#pragma once

#include "level/GridPos.h"
#include "spells/Spell.h"

namespace pm {

class PositionalSpell : public Spell {
public:
    bool IsPositional() const override { return true; }
    // One tick of burning ground: standing in the fire for its whole time costs about half
    // of the configured damage.
    float DamagePerHit() override;

    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
    static int RoundHalfToEven(float value);
    // A point in grid units to its cell, x and y rounded separately.
    static GridPos RoundToCell(glm::vec2 point);

protected:
    PositionalSpell(Character* owner, SpellType type) : Spell(owner, type) {}
};

}  // namespace pm
