// An axis-aligned box in world space: the shape every collider is tested as.
// All tests treat the box as closed, so boxes that share a face, an edge or a corner touch.
#pragma once

#include <glm/glm.hpp>

namespace pm {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Aabb FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
        return {center - extents, center + extents};
    }

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    bool Contains(const glm::vec3& point) const;
    // True when the boxes overlap or touch; `tolerance` widens both a little.
    bool Intersects(const Aabb& other, float tolerance = 0.0f) const;
    Aabb Translated(const glm::vec3& offset) const { return {min + offset, max + offset}; }
    Aabb Expanded(const glm::vec3& by) const { return {min - by, max + by}; }
    Aabb Union(const Aabb& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }

    // Where a ray with a unit `direction` enters the box, within `maxDistance` (may be
    // infinite). A ray that starts inside, or on the surface heading out, never enters and
    // misses; one that runs along a face touches it and hits. `normal` is the entered face's.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 float& distance, glm::vec3& normal) const;

    // Whether a point moving from `from` by `delta` (t from 0 to 1) meets the box.
    bool SegmentTouches(const glm::vec3& from, const glm::vec3& delta) const;
};

}  // namespace pm
