// The fire bolt: a red projectile that burns what it meets.
#pragma once

#include "spells/DirectionalSpell.h"

namespace pm {

class SpellFireBolt : public DirectionalSpell {
public:
    static constexpr float SPEED = 20;     // cells per second
    static constexpr float LIFETIME = 10;  // seconds: at most 200 cells of flight

    explicit SpellFireBolt(Character* owner) : DirectionalSpell(owner, SpellType::FIREBOLT) {}

    void Fire(glm::vec2 vector) override;
    SpellType GetSpellType() const override { return SpellType::FIREBOLT; }
};

}  // namespace pm
