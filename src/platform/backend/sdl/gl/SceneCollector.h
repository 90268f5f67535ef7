// Gathers what the scene pass draws in one walk of the object tree: visible meshes with their
// world placement, particle effects, trails, halos and lights. Inactive branches are skipped
// whole, and world matrices are built top-down instead of once per object from the root.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pm {

class Scene;
class SceneObject;
class Component;
class ParticleSystem;
class TrailRenderer;

// One mesh renderer to draw this frame.
struct MeshDraw {
    const void* id = nullptr;     // the renderer: the same one keeps its id across frames
    const void* group = nullptr;  // its object's parent: siblings may be batched together
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // never null (a default one stands in)
    glm::mat4 world{1.0f};
};

// The pointers below are valid for the frame they were collected in only.
struct ParticleDraw {
    const ParticleSystem* system = nullptr;
    glm::mat4 world{1.0f};  // for particles kept in the object's space
};

struct TrailDraw {
    const TrailRenderer* trail = nullptr;
    glm::vec3 head{0.0f};  // where the object is now, so the ribbon reaches it
};

struct HaloDraw {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
};

struct LightInfo {
    LightType type = LightType::POINT;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where a directional light shines
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

// The meshes under one static object (SceneObject::isStatic), gathered once and kept.
struct StaticDraws {
    const void* id = nullptr;  // the static object
    uint64_t version = 0;      // changes whenever `draws` are gathered anew
    const std::vector<MeshDraw>* draws = nullptr;
    size_t at = 0;  // how many of this frame's other meshes come before them in the tree
};

class SceneCollector {
public:
    SceneCollector();

    // Replaces the lists with what the scene shows now.
    void Collect(Scene& scene);

    std::vector<MeshDraw> meshes;
    // Static objects' meshes: not in `meshes`, and not walked again while they keep still.
    std::vector<StaticDraws> statics;
    std::vector<ParticleDraw> particles;
    std::vector<TrailDraw> trails;
    std::vector<HaloDraw> halos;
    // The first enabled directional light, and every enabled point light, in tree order.
    std::optional<LightInfo> sun;
    std::vector<LightInfo> pointLights;

    // What renderers without a material get: plain white, opaque, lit.
    const std::shared_ptr<Material>& defaultMaterial() const { return defaultMaterial_; }

private:
    enum Kind : uint8_t {
        OTHER = 0,
        MESH_RENDERER = 1,
        MESH_FILTER = 2,
        PARTICLES = 4,
        TRAIL = 8,
        HALO = 16,
        LIGHT = 32,
    };
    // Classifies by dynamic type once per type: a dynamic_cast per kind per component every
    // frame would cost more than the rest of the walk.
    uint8_t KindOf(const Component& component);
    void Visit(const SceneObject& object, const glm::mat4& parentWorld);
    // The object's own components and its children, placed by `world`.
    void VisitContents(const SceneObject& object, const glm::mat4& world);
    // Adds a static object's kept meshes, gathering them anew when it moved or its children
    // changed; false, to walk it as usual, for one that holds more than opaque meshes.
    // The cache lives as long as the object is drawn: one not seen in a frame is forgotten.
    bool VisitStatic(const SceneObject& object, const glm::mat4& world);

    struct StaticCache {
        std::shared_ptr<LifeToken> token;  // tells a new object at the same address apart
        glm::mat4 world{1.0f};
        uint64_t childrenVersion = 0;
        uint64_t version = 0;
        uint64_t seenFrame = 0;
        bool walkable = true;  // holds only opaque meshes
        std::vector<MeshDraw> draws;
    };
    std::unordered_map<const SceneObject*, StaticCache> staticCache_;
    uint64_t frame_ = 0;
    uint64_t lastVersion_ = 0;
    bool gatheringStatic_ = false;

    // Keyed by the type's identity; hashing type names per component would cost more.
    std::unordered_map<const std::type_info*, uint8_t> kinds_;
    // In front of the map, by the type's address: every component of the scene is asked
    // about every frame, and a scene has few types.
    std::array<std::pair<const std::type_info*, uint8_t>, 64> recentKinds_{};
    std::shared_ptr<Material> defaultMaterial_;
};

}  // namespace pm
