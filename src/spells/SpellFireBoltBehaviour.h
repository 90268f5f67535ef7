// The fire bolt in flight: a red cube, and a burst of embers where it hits.
#pragma once

#include "spells/SpellBehaviour.h"

namespace pm {

class SpellFireBoltBehaviour : public SpellBehaviour {
public:
    // The burst rides on the projectile and ends with it.
    void ShowHitEffect() override;
    void BuildParts() override;

protected:
    void Start() override;
};

}  // namespace pm
