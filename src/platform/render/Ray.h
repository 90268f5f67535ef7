// A half-line in world space: where it starts and the unit direction it points.
#pragma once

#include <glm/glm.hpp>

namespace pm {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pm
