#include "platform/render/Bounds.h"

namespace pm {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Centre moves as a point; each half-extent spreads over the axes by |m|.
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::mat3 a(m);
    glm::vec3 e = extents();
    glm::vec3 out(0.0f);
    for (int col = 0; col < 3; ++col) out += glm::abs(a[col]) * e[col];
    return {c, out * 2.0f};
}

}  // namespace pm
