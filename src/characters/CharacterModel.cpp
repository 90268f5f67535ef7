#include "characters/CharacterModel.h"

#include <map>

#include "characters/BlobShadow.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"

namespace pm {

Bounds BodyBounds(const Mesh& mesh) {
    // The outline is drawn without normals; it must not make the body bigger to a bolt or a
    // tap than the body itself is. Low and high corners first, as the mesh's own bounds are
    // found, so a model without an outline gets exactly those.
    bool any = false;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        if (v < mesh.normals.size() && mesh.normals[v] == glm::vec3(0.0f)) continue;
        lo = any ? glm::min(lo, mesh.vertices[v]) : mesh.vertices[v];
        hi = any ? glm::max(hi, mesh.vertices[v]) : mesh.vertices[v];
        any = true;
    }
    return any ? Bounds::FromMinMax(lo, hi) : mesh.bounds;
}

std::shared_ptr<Mesh> OutlinedCharacterMesh(const std::shared_ptr<Mesh>& model) {
    if (!model) return model;
    // One outlined copy per model, so every character of a kind still shares one mesh (and
    // one instanced draw).
    static std::map<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>> outlined;
    auto [it, added] = outlined.try_emplace(model);
    if (!added) return it->second;
    // The body's colour, each face weighted by its area: the rim takes a darkened hint of it.
    glm::vec3 sum(0.0f);
    float area = 0;
    for (size_t t = 0; t + 2 < model->triangles.size(); t += 3) {
        const uint32_t a = model->triangles[t], b = model->triangles[t + 1],
                       c = model->triangles[t + 2];
        const float w = 0.5f * glm::length(glm::cross(model->vertices[b] - model->vertices[a],
                                                      model->vertices[c] - model->vertices[a]));
        const glm::vec3 colour =
            a < model->colors.size() ? glm::vec3(model->colors[a]) : glm::vec3(1);
        sum += colour * w;
        area += w;
    }
    const glm::vec3 body = area > 0 ? sum / area : glm::vec3(1);
    it->second =
        MeshBuilder::WithOutline(*model, glm::vec4(body * OUTLINE_SHADE, 1), OUTLINE_THICKNESS);
    return it->second;
}

void LoadCharacterModel(SceneObject& object, const std::string& meshPath,
                        std::shared_ptr<Material> material) {
    std::shared_ptr<Mesh> mesh = OutlinedCharacterMesh(RenderResources::LoadMesh(meshPath));
    if (!mesh) {
        // The loader has logged the path; a cube keeps the character visible and hittable.
        static std::shared_ptr<Mesh> standIn = [] {
            std::shared_ptr<Mesh> cube = MeshBuilder::Cube(1.0f);
            for (glm::vec3& v : cube->vertices) v.y += 0.5f;  // feet on the ground, like models
            cube->RecalculateBounds();
            return cube;
        }();
        mesh = standIn;
    }
    if (!material) {
        // Logged by the loader too; a plain white one, shared like the real one would be.
        static std::shared_ptr<Material> standInMaterial = std::make_shared<Material>("Character");
        material = standInMaterial;
    }
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter) filter = object.AddComponent<MeshFilter>();
    filter->mesh = mesh;
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box) box = object.AddComponent<BoxCollider>();
    const Bounds body = BodyBounds(*mesh);
    box->center = body.center;
    box->size = body.size;
    if (!object.GetComponent<Rigidbody>()) object.AddComponent<Rigidbody>();
    BlobShadow::Attach(object);
}

}  // namespace pm
