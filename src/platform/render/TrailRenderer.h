// A ribbon left behind a moving object: points dropped on game time, each fading out after
// `time` seconds; a renderer draws them as a strip from startWidth to endWidth.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace pm {

class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position;
        float time;  // game time it was dropped
    };

    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;
    // While false no new points are dropped; the old ones still fade.
    bool emitting = true;
    std::shared_ptr<Material> material;

    void Clear() { points_.clear(); }
    // Oldest first; the last is the newest.
    const std::vector<Point>& points() const { return points_; }

protected:
    void Update() override;

private:
    std::vector<Point> points_;
};

}  // namespace pm
