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
    // A spare projectile for the engine's pool (BoltPool::Make): as a cast and its start
    // build it, with no spell, caster or sound yet.
    static SceneObject* MakeSpare(Scene& scene, SceneObject& parent);
    SpellType GetSpellType() const override { return SpellType::FIREBOLT; }
};

}  // namespace pm
