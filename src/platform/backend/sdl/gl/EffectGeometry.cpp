/*
 * Turns quads, particle systems and trails into indexed triangles in world space, appended to the
 * caller's EffectMesh. Nothing here clears that mesh, so successive calls build one stream, and
 * each piece offsets its indices by the vertices already present. Particles are placed, optionally
 * sorted, and then go through AppendQuad; trails write pairs of vertices that neighbouring
 * segments share.
 */
#include "platform/backend/sdl/gl/EffectGeometry.h"

#include <algorithm>
#include <numeric>

#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace pm {
namespace {

constexpr glm::vec3 NO_NORMAL{0.0f};

// With `base` 8 the triangles are 8, 9, 10 and 8, 10, 11, sharing the diagonal from bottom-left to
// top-right.
void AppendQuadIndices(uint32_t base, EffectMesh& out) {
    // Corners go bottom-left, top-left, top-right, bottom-right: clockwise on screen.
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void EffectGeometry::AppendQuad(const glm::vec3& center, float halfSize, const glm::vec4& color,
                                const ViewAxes& view, EffectMesh& out) {
    glm::vec3 r = view.right * halfSize, u = view.up * halfSize;
    // Read before the corners are pushed, so it is the index of the first one.
    auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({center - r - u, NO_NORMAL, {0, 0}, color});
    out.vertices.push_back({center - r + u, NO_NORMAL, {0, 1}, color});
    out.vertices.push_back({center + r + u, NO_NORMAL, {1, 1}, color});
    out.vertices.push_back({center + r - u, NO_NORMAL, {1, 0}, color});
    AppendQuadIndices(base, out);
}

size_t EffectGeometry::AppendParticles(const ParticleSystem& system, const glm::mat4& objectToWorld,
                                       const ViewAxes& view, bool backToFront, EffectMesh& out) {
    const std::vector<Particle>& particles = system.particles();
    // Sorting moves these small records; `index` leads back to the particle for its colour and
    // size.
    struct Placed {
        glm::vec3 position;
        float depth;
        size_t index;
    };
    std::vector<Placed> placed;
    placed.reserve(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        glm::vec3 p = particles[i].position;
        if (!system.worldSpace) p = glm::vec3(objectToWorld * glm::vec4(p, 1.0f));
        // The camera's own position is not subtracted: that would shift every depth by the same
        // amount and leave the order as it is.
        placed.push_back({p, glm::dot(p, view.forward), i});
    }
    // A stable sort keeps particles of equal depth in the system's order.
    if (backToFront)
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    size_t quads = 0;
    for (const Placed& p : placed) {
        const Particle& particle = particles[p.index];
        glm::vec4 color = system.CurrentColor(particle);
        float size = system.CurrentSize(particle);
        if (color.a <= 0.0f || size <= 0.0f) continue;
        AppendQuad(p.position, size * 0.5f, color, view, out);
        ++quads;
    }
    return quads;
}

size_t EffectGeometry::AppendTrail(const TrailRenderer& trail, const glm::vec3& head, float now,
                                   const ViewAxes& view, EffectMesh& out) {
    struct Node {
        glm::vec3 position;
        float age;  // 0 at the head, 1 where points die
    };
    std::vector<Node> nodes;
    nodes.reserve(trail.points().size() + 1);
    // Guards the division below: a `time` of zero or less counts as one second.
    float life = trail.time > 0.0f ? trail.time : 1.0f;
    for (const TrailRenderer::Point& p : trail.points())
        nodes.push_back({p.position, std::clamp((now - p.time) / life, 0.0f, 1.0f)});
    // The newest point lags the object by up to minVertexDistance; reach the object itself.
    // A trail that stopped emitting has let go of its object: the ribbon ends where it was
    // left, not wherever the object flies on to.
    if (trail.emitting && !nodes.empty() && glm::distance(nodes.back().position, head) > 1e-4f)
        nodes.push_back({head, 0.0f});
    // A single node gives no direction to run a ribbon along, so nothing is appended.
    if (nodes.size() < 2) return 0;

    auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        // The direction runs from the previous node to the next, which smooths the bends; the ends
        // use themselves for the missing neighbour. Of three nodes, the middle one takes node 2
        // minus node 0.
        glm::vec3 along =
            nodes[std::min(i + 1, nodes.size() - 1)].position - nodes[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(along, view.forward);
        // Seen end-on the ribbon has no width to show; keep it flat to the screen instead.
        side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : view.right;
        // Widths 1 and 0 at age 0.25 give 0.75.
        float width = trail.startWidth + (trail.endWidth - trail.startWidth) * n.age;
        glm::vec4 color = trail.startColor + (trail.endColor - trail.startColor) * n.age;
        glm::vec3 offset = side * (width * 0.5f);
        out.vertices.push_back({n.position - offset, NO_NORMAL, {n.age, 0}, color});
        out.vertices.push_back({n.position + offset, NO_NORMAL, {n.age, 1}, color});
    }
    // Each segment joins two vertex pairs: with `base` 10 and `i` 1 the triangles are 12, 13, 15
    // and 12, 15, 14.
    for (uint32_t i = 0; i + 1 < nodes.size(); ++i) {
        uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
        out.indices.insert(out.indices.end(), {a, b, d, a, d, c});
    }
    return nodes.size() - 1;
}

}  // namespace pm
