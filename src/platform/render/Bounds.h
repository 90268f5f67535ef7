// An axis-aligned box given by its centre and full size, as meshes and renderers report it.
#pragma once

#include <glm/glm.hpp>

namespace pm {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, max - min};
    }
    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - extents(); }
    glm::vec3 max() const { return center + extents(); }
    // Touching faces count as inside.
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min())) && glm::all(glm::lessThanEqual(p, max()));
    }
    void Encapsulate(const glm::vec3& p) {
        *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
    }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    // The box that holds this one after `m` (rotation, scale, translation) moves it.
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace pm
