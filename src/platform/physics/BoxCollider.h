// A box collider: `center` and `size` in the object's local space. Its world box follows the
// object's position, rotation and lossy scale (the bounding box of the turned box, which is
// exact for quarter turns).
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace pm {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Aabb bounds() const override;
};

}  // namespace pm
