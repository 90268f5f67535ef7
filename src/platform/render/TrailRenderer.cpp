/*
 * Each Update removes the points that have reached their age limit, then adds one if none is left
 * or the object is far enough from the newest.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace pm {

void TrailRenderer::Update() {
    float now = Time::time();
    std::erase_if(points_, [&](const Point& p) { return now - p.time >= time; });
    if (!emitting) return;
    glm::vec3 here = sceneObject().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace pm
