// Camera-facing geometry for effects, built on the CPU each frame: particles and halos as
// quads, trails as ribbons. The scene pass streams it to the GPU in one buffer, laid out as
// a mesh's vertices, and draws it with the mesh program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace pm {

class ParticleSystem;
class TrailRenderer;

struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // none: the mesh program shows the colour unlit
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Where the camera's axes point in the world; quads lie in the right-up plane.
struct ViewAxes {
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

struct EffectMesh {
    std::vector<EffectVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class EffectGeometry {
public:
    // A square `halfSize` from its centre to each side, texture 0..1, facing the camera;
    // wound clockwise on screen like every front face.
    static void AppendQuad(const glm::vec3& center, float halfSize, const glm::vec4& color,
                           const ViewAxes& view, EffectMesh& out);
    // One quad per live particle, as wide as its current size, in its current colour; those
    // fully faded or of no size are left out. Far ones first when `backToFront` (alpha
    // blending needs it; adding light does not). Returns the number of quads.
    static size_t AppendParticles(const ParticleSystem& system, const glm::mat4& objectToWorld,
                                  const ViewAxes& view, bool backToFront, EffectMesh& out);
    // A ribbon through the trail's points and on to `head`, turned to face the camera, from
    // startWidth and startColor at the newest end to endWidth and endColor where points are
    // `time` seconds old. Returns the number of segments.
    static size_t AppendTrail(const TrailRenderer& trail, const glm::vec3& head, float now,
                              const ViewAxes& view, EffectMesh& out);
};

}  // namespace pm
