// A soft glow drawn around the object's position, facing the camera; off with SetEnabled.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace pm {

class Halo : public Component {
public:
    glm::vec4 color{1.0f, 0.8f, 0.4f, 0.5f};
    float size = 1.0f;  // radius in world units
};

}  // namespace pm
