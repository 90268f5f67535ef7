#include "level/LevelTemplates.h"

#include <memory>

#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"

namespace pm {
namespace {

const glm::vec4 MARKER_RED{1.0f, 0.23f, 0.19f, 1.0f};

SceneObject* Marker(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Marker", parent);
    std::shared_ptr<Mesh> mesh = RenderResources::LoadMesh(ObjectIds::MARKER_MODEL);
    std::shared_ptr<Material> material;
    if (std::shared_ptr<Material> loaded = RenderResources::LoadMaterial(MaterialIds::MARKER)) {
        // Its own copy: the blinking changes this marker's alpha, not the cached material's.
        material = loaded->Copy();
    } else {
        material = std::make_shared<Material>("Marker", MARKER_RED);
        // Without blending, the alpha of 0 that hides the marker would have no effect.
        material->blendMode = BlendMode::ALPHA;
        material->lit = false;
    }
    if (!mesh) {
        // The loader has logged the path; a flat square still marks the cell.
        static const std::shared_ptr<Mesh> standIn = MeshBuilder::Quad(
            {{{-0.4f, 0, -0.4f}, {-0.4f, 0, 0.4f}, {0.4f, 0, 0.4f}, {0.4f, 0, -0.4f}}}, {0, 1, 0},
            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "Marker");
        mesh = standIn;
        // The square is red whichever material was found; the material's own alpha is kept.
        material->color = {MARKER_RED.r, MARKER_RED.g, MARKER_RED.b, material->color.a};
    }
    o->AddComponent<MeshFilter>(mesh);
    MeshRenderer* renderer = o->AddComponent<MeshRenderer>(material);
    renderer->castShadows = false;
    return o;
}

}  // namespace

void RegisterLevelTemplates() {
    Resources::RegisterTemplate(ObjectIds::MARKER, Marker);
}

}  // namespace pm
