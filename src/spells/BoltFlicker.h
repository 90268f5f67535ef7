// Makes a fire bolt's ember flicker as it flies: its size wavers about its centre on game
// time, which, with its round shape, tells it from the still, faceted ice shard.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace pm {

class BoltFlicker : public Component {
public:
    static constexpr float AMPLITUDE = 0.14f;  // of the ember's size
    static constexpr float SPEED = 31;         // radians a second

    // Where the ember's centre lies in its object: kept in place while the size changes.
    glm::vec3 centre{0.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    float phase_ = 0;  // bolts fired together do not flicker in step
};

}  // namespace pm
