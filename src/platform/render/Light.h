// A light for lit materials: a point light fading out at `range`, or a directional light
// shining along its object's +z.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace pm {

enum class LightType { POINT, DIRECTIONAL };

class Light : public Component {
public:
    LightType type = LightType::POINT;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only
};

}  // namespace pm
