/*
 * Builds the list of see-through draws for one frame: blended meshes, particle systems, trails and
 * halos, each with a view depth. The items are collected first, then put in drawing order, and
 * only then turned into geometry, so the shared effect stream is laid out in the order it is
 * drawn. Items refer to the collector's lists by index, so those lists must stay unchanged
 * throughout a build. Each item also gets the number of its look, the state it needs, so that
 * items with equal looks can be recognised by number.
 */
#include "platform/backend/sdl/gl/BlendedList.h"

#include <algorithm>

#include "platform/backend/sdl/gl/InstanceBatcher.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace pm {

size_t BlendedList::Build(const SceneCollector& collector, const std::vector<size_t>& singles,
                          const glm::mat4& view, const ViewAxes& axes, float now,
                          const TextureOf& textureOf, const PlaceMesh& placeMesh) {
    items_.clear();
    CollectMeshes(collector, singles, view);
    CollectEffects(collector, view, textureOf);
    Arrange(collector, textureOf);
    return BuildGeometry(collector, axes, now, placeMesh);
}

void BlendedList::CollectMeshes(const SceneCollector& collector, const std::vector<size_t>& singles,
                                const glm::mat4& view) {
    for (size_t index : singles) {
        // The values in singles are positions in collector.meshes, and item.index keeps that
        // position for the later steps.
        const MeshDraw& draw = collector.meshes[index];
        if (draw.material->blendMode == BlendMode::OPAQUE) continue;
        Item item;
        item.kind = Item::MESH;
        item.index = index;
        item.blend = draw.material->blendMode;
        // Depth is taken at the centre of the bounds, not at the mesh's origin, so a mesh modelled
        // away from its pivot sorts by where its body is.
        const glm::vec3 centre(draw.world * glm::vec4(draw.mesh->bounds.center, 1.0f));
        item.depth = (view * glm::vec4(centre, 1.0f)).z;
        items_.push_back(item);
    }
}

void BlendedList::AddEffect(Item::Kind kind, size_t index, float depth,
                            const std::shared_ptr<Material>& material, BlendMode fallback,
                            const TextureOf& textureOf) {
    // Alpha unless the material adds light; untextured ones get the soft spot.
    Item item;
    item.kind = kind;
    item.index = index;
    item.depth = depth;
    // The fallback lasts only when there is no material, as with halos, which pass null and
    // ADDITIVE. With a material, any mode but ADDITIVE becomes ALPHA, even OPAQUE.
    item.blend = fallback;
    if (material) {
        item.blend =
            material->blendMode == BlendMode::ADDITIVE ? BlendMode::ADDITIVE : BlendMode::ALPHA;
        item.texture = textureOf(*material);
        item.tint = material->color;
    }
    item.softSpot = !item.texture;
    items_.push_back(item);
}

void BlendedList::CollectEffects(const SceneCollector& collector, const glm::mat4& view,
                                 const TextureOf& textureOf) {
    auto depthOf = [&](const glm::vec3& p) { return (view * glm::vec4(p, 1.0f)).z; };
    for (size_t i = 0; i < collector.particles.size(); ++i) {
        const ParticleDraw& draw = collector.particles[i];
        const ParticleSystem& system = *draw.system;
        // An empty system would divide by zero in the mean below.
        if (system.particleCount() == 0) continue;
        glm::vec3 mean(0.0f);
        for (const Particle& p : system.particles()) mean += p.position;
        // The whole system sorts as one item at its average position: two particles at depths -2
        // and -6 give -4.
        mean /= static_cast<float>(system.particleCount());
        // Particles simulated in local space need the object's transform before their mean can be
        // compared with world positions.
        if (!system.worldSpace) mean = glm::vec3(draw.world * glm::vec4(mean, 1.0f));
        AddEffect(Item::PARTICLES, i, depthOf(mean), system.material, BlendMode::ALPHA, textureOf);
    }
    for (size_t i = 0; i < collector.trails.size(); ++i) {
        const TrailDraw& draw = collector.trails[i];
        if (draw.trail->points().empty()) continue;
        AddEffect(Item::TRAIL, i, depthOf(draw.head), draw.trail->material, BlendMode::ALPHA,
                  textureOf);
    }
    for (size_t i = 0; i < collector.halos.size(); ++i) {
        const HaloDraw& halo = collector.halos[i];
        // A halo with no size or no opacity would draw nothing, so it takes no place in the list.
        if (halo.size <= 0.0f || halo.color.a <= 0.0f) continue;
        AddEffect(Item::HALO, i, depthOf(halo.position), nullptr, BlendMode::ADDITIVE, textureOf);
        items_.back().softSpot = true;
    }
}

void BlendedList::Arrange(const SceneCollector& collector, const TextureOf& textureOf) {
    // Look numbers are positions in this list, so they hold only until the next build.
    looks_.clear();
    order_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        Look look;
        look.blend = item.blend;
        if (item.kind == Item::MESH) {
            const MeshDraw& draw = collector.meshes[item.index];
            look.mesh = true;
            look.shape = draw.mesh.get();
            look.lit = draw.material->lit;
            look.mirrored = InstanceBatcher::Mirrored(draw.world);
            look.texture = textureOf(*draw.material).get();
        } else {
            // Effects share the one stream; their tints go into the vertices.
            look.texture = item.texture.get();
            look.softSpot = item.softSpot;
        }
        // Effects leave the mesh fields at their defaults, so two effects with the same blend,
        // texture and soft spot find the same look. A tint is not part of it and does not split
        // them.
        auto at = std::find(looks_.begin(), looks_.end(), look);
        // The insertion may move the storage, so the iterator it returns replaces the old one
        // before the position is computed.
        if (at == looks_.end()) at = looks_.insert(looks_.end(), look);
        item.look = static_cast<uint32_t>(at - looks_.begin());
        // The entry remembers the item's place i, so the sort moves small entries and leaves the
        // items alone until the order is known.
        order_.push_back({item.depth, item.blend == BlendMode::ADDITIVE, item.look, i});
    }
    BlendedOrder::Arrange(order_);
    arranged_.clear();
    // Entries ordered 2, 0, 1 put old item 2 first, then 0, then 1. Each item must be named once,
    // since a second move would find it already emptied.
    for (const BlendedOrder::Entry& e : order_) arranged_.push_back(std::move(items_[e.item]));
    items_.swap(arranged_);
}

size_t BlendedList::BuildGeometry(const SceneCollector& collector, const ViewAxes& axes, float now,
                                  const PlaceMesh& placeMesh) {
    effects_.Clear();
    size_t particles = 0;
    for (Item& item : items_) {
        // The range is measured around the append: with 12 indices before and 18 after, firstIndex
        // is 12 and indexCount is 6.
        item.firstIndex = effects_.indices.size();
        const size_t firstVertex = effects_.vertices.size();
        switch (item.kind) {
            case Item::MESH:
                // Meshes are placed in this same pass, so instances are handed out in drawing
                // order too.
                item.instance = placeMesh(collector.meshes[item.index]);
                break;
            case Item::PARTICLES: {
                const ParticleDraw& draw = collector.particles[item.index];
                particles += EffectGeometry::AppendParticles(
                    *draw.system, draw.world, axes, item.blend == BlendMode::ALPHA, effects_);
                break;
            }
            case Item::TRAIL: {
                const TrailDraw& draw = collector.trails[item.index];
                EffectGeometry::AppendTrail(*draw.trail, draw.head, now, axes, effects_);
                break;
            }
            case Item::HALO: {
                const HaloDraw& halo = collector.halos[item.index];
                EffectGeometry::AppendQuad(halo.position, halo.size, halo.color, axes, effects_);
                break;
            }
        }
        item.indexCount = effects_.indices.size() - item.firstIndex;
        // The tint goes into the vertices, so effects of different tints share a draw.
        if (item.kind != Item::MESH && item.tint != glm::vec4(1.0f)) {
            // Only the vertices this item added are tinted: a vertex alpha of 0.5 under a tint
            // alpha of 0.5 becomes 0.25. The tint is then reset to white, so applying it again
            // changes nothing.
            for (size_t v = firstVertex; v < effects_.vertices.size(); ++v)
                effects_.vertices[v].color *= item.tint;
            item.tint = glm::vec4(1.0f);
        }
    }
    return particles;
}

}  // namespace pm
