#include "platform/physics/Aabb.h"

#include <limits>
#include <utility>

namespace pm {

namespace {

// Slab test: narrows [tEnter, tExit] to the part of the line origin + t * direction that lies
// in the closed box. Divides rather than multiplying by a reciprocal so a tiny direction
// component gives a huge t instead of 0 * inf = NaN. `enterAxis` is the slab entered last.
bool ClipToBox(const Aabb& box, const glm::vec3& origin, const glm::vec3& direction, float& tEnter,
               float& tExit, int& enterAxis) {
    for (int a = 0; a < 3; ++a) {
        if (direction[a] == 0.0f) {
            if (origin[a] < box.min[a] || origin[a] > box.max[a]) return false;
            continue;
        }
        float t0 = (box.min[a] - origin[a]) / direction[a];
        float t1 = (box.max[a] - origin[a]) / direction[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = a;
        }
        if (t1 < tExit) tExit = t1;
        if (tEnter > tExit) return false;
    }
    return true;
}

}  // namespace

bool Aabb::Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
}

bool Aabb::Intersects(const Aabb& o, float tolerance) const {
    return min.x <= o.max.x + tolerance && o.min.x <= max.x + tolerance &&
           min.y <= o.max.y + tolerance && o.min.y <= max.y + tolerance &&
           min.z <= o.max.z + tolerance && o.min.z <= max.z + tolerance;
}

bool Aabb::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   float& distance, glm::vec3& normal) const {
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    if (!ClipToBox(*this, origin, direction, tEnter, tExit, axis)) return false;
    // tEnter < 0: the ray starts inside (or leaves from the surface) and never enters.
    if (axis < 0 || tEnter < 0.0f || !(tEnter <= maxDistance)) return false;
    distance = tEnter;
    normal = glm::vec3(0.0f);
    normal[axis] = direction[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool Aabb::SegmentTouches(const glm::vec3& from, const glm::vec3& delta) const {
    float tEnter = 0.0f;
    float tExit = 1.0f;
    int axis = -1;
    return ClipToBox(*this, from, delta, tEnter, tExit, axis);
}

}  // namespace pm
