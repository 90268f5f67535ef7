// The world's blended things of one frame (blended meshes, particles, trails and halos) in the
// order they are drawn (BlendedOrder), each with the look that one draw call can share, and
// the effects' camera-facing geometry built into one stream in that order. No GL here: the
// renderer draws the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/BlendedOrder.h"
#include "platform/backend/sdl/gl/EffectGeometry.h"
#include "platform/backend/sdl/gl/SceneCollector.h"

namespace pm {

class Texture;

class BlendedList {
public:
    // One blended thing: a mesh renderer, or a run of effect geometry.
    struct Item {
        float depth = 0.0f;  // view distance; far ones draw first
        enum Kind { MESH, PARTICLES, TRAIL, HALO } kind = MESH;
        size_t index = 0;     // into the collector's list of that kind
        size_t instance = 0;  // meshes only: their slot in the instance stream
        BlendMode blend = BlendMode::ALPHA;
        // Effects only: their range of the effect stream, texture and tint.
        size_t firstIndex = 0, indexCount = 0;
        std::shared_ptr<const Texture> texture;
        bool softSpot = false;
        glm::vec4 tint{1.0f};
        uint32_t look = 0;  // equal for the blended things one call can draw together
    };
    // What a material samples (null for none).
    using TextureOf = std::function<std::shared_ptr<const Texture>(const Material&)>;
    // Puts a blended mesh into the renderer's instance stream; returns its slot there.
    using PlaceMesh = std::function<size_t(const MeshDraw&)>;

    // Replaces the list with the frame's blended things: the blended meshes among `singles`
    // (indices into the collector's meshes), and the collector's effects that show anything.
    // Meshes are placed in drawing order. `now` ages the trails. Returns the particle quads.
    size_t Build(const SceneCollector& collector, const std::vector<size_t>& singles,
                 const glm::mat4& view, const ViewAxes& axes, float now, const TextureOf& textureOf,
                 const PlaceMesh& placeMesh);

    const std::vector<Item>& items() const { return items_; }
    const EffectMesh& effects() const { return effects_; }

private:
    // What decides whether two blended things can share a draw call.
    struct Look {
        bool mesh = false;
        BlendMode blend = BlendMode::ALPHA;
        const Mesh* shape = nullptr;  // meshes: the mesh, its lighting and winding
        bool lit = false, mirrored = false;
        const Texture* texture = nullptr;
        bool softSpot = false;
        bool operator==(const Look&) const = default;
    };

    void CollectMeshes(const SceneCollector& collector, const std::vector<size_t>& singles,
                       const glm::mat4& view);
    void CollectEffects(const SceneCollector& collector, const glm::mat4& view,
                        const TextureOf& textureOf);
    void AddEffect(Item::Kind kind, size_t index, float depth,
                   const std::shared_ptr<Material>& material, BlendMode fallback,
                   const TextureOf& textureOf);
    void Arrange(const SceneCollector& collector, const TextureOf& textureOf);
    size_t BuildGeometry(const SceneCollector& collector, const ViewAxes& axes, float now,
                         const PlaceMesh& placeMesh);

    std::vector<Item> items_;
    std::vector<Item> arranged_;
    std::vector<Look> looks_;
    std::vector<BlendedOrder::Entry> order_;
    EffectMesh effects_;
};

}  // namespace pm
