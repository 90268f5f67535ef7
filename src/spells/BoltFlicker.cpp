#include "spells/BoltFlicker.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace pm {

void BoltFlicker::Awake() {
    // Not from the game's random source: a look must not change what a seed plays.
    static unsigned count = 0;
    phase_ = static_cast<float>(count++ % 7) * 0.9f;
}

void BoltFlicker::Update() {
    const float t = Time::time() * SPEED + phase_;
    // Two waves out of step: a flame's unsteady pulse, not a regular beat.
    const float s = 1 + AMPLITUDE * (0.6f * std::sin(t) + 0.4f * std::sin(t * 2.3f + 1));
    SceneObject& o = sceneObject();
    o.localScale = glm::vec3(s);
    o.localPosition = -centre * s;
}

}  // namespace pm
