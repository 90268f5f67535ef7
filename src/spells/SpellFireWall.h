// The fire wall: cast at a cell within reach, it sets a disc of cells burning for a while.
#pragma once

#include "spells/PositionalSpell.h"

namespace pm {

class SpellFireWall : public PositionalSpell {
public:
    static constexpr float FLAME_HEIGHT = 2;  // where the template's object sits above a cell

    explicit SpellFireWall(Character* owner) : PositionalSpell(owner, SpellType::FIREWALL) {}

    // `vector` is the target cell as two floats.
    void Fire(glm::vec2 vector) override;
    bool CanFire(glm::vec2 vector) override;
    SpellType GetSpellType() const override { return SpellType::FIREWALL; }

private:
    void Burn(GridPos cell, bool centre, float duration, float hitInterval);
};

}  // namespace pm
