// The freezing bolt in flight: a blue cube, and a burst of frost left where it hits.
#pragma once

#include "spells/SpellBehaviour.h"

namespace pm {

class SpellFreezingBoltBehaviour : public SpellBehaviour {
public:
    static constexpr float HIT_EFFECT_TIME = 5;  // seconds the frost stays

    // The frost stays where the hit happened, under the engine.
    void ShowHitEffect() override;
    void BuildParts() override;

protected:
    void Start() override;
};

}  // namespace pm
