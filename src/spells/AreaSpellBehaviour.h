// A burning cell: hurts whoever stands on it at a fixed interval while it exists, plays the
// burning sound when it is the centre of its cast, and fades its ground before it ends.
#pragma once

#include "level/GridPos.h"
#include "platform/core/Routine.h"
#include "spells/SpellBehaviour.h"

namespace pm {

class Engine;

class AreaSpellBehaviour : public SpellBehaviour {
public:
    static constexpr const char* INTERVAL_HIT = "IntervalHit";

    // Right after the component is attached; `sound` only for the centre cell of a cast.
    void Setup(Engine* e, Character* o, std::shared_ptr<Spell> s, GridPos p, float hitInterval,
               Clip sound);
    // One tick: whoever holds the cell, except the caster, is hit.
    void IntervalHit();
    // Waits `delay` seconds of game time, then tells the child "Ground" to fade.
    Routine FadeOutGroundAfter(float delay);

    GridPos cell() const { return position_; }

protected:
    // Starts the looping sound; the projectile's start does not run for burning ground.
    void Start() override;

    // Its own emitter; the projectile's one stays unset for burning ground.
    Ref<AudioSource> audioSource;

private:
    Ref<Engine> engine_;
    GridPos position_;
};

}  // namespace pm
