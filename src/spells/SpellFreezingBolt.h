// The freezing bolt: a blue projectile whose hit also tints and slows its target.
#pragma once

#include <glm/vec4.hpp>

#include "spells/DirectionalSpell.h"

namespace pm {

class SpellFreezingBolt : public DirectionalSpell {
public:
    static constexpr float SPEED = 20;     // cells per second
    static constexpr float LIFETIME = 10;  // seconds
    static constexpr glm::vec4 TINT{0.5f, 0.5f, 1.0f, 1.0f};

    explicit SpellFreezingBolt(Character* owner)
        : DirectionalSpell(owner, SpellType::FREEZING_BOLT) {}

    void Fire(glm::vec2 vector) override;
    // A spare projectile for the engine's pool (BoltPool::Make): as a cast and its start
    // build it, with no spell, caster or sound yet.
    static SceneObject* MakeSpare(Scene& scene, SceneObject& parent);
    SpellType GetSpellType() const override { return SpellType::FREEZING_BOLT; }

protected:
    // The tint and the slow.
    void ApplyHitEffect(Character& target) override;
};

}  // namespace pm
