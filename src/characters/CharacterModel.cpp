#include "characters/CharacterModel.h"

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
    // tap than the body itself is.
    bool any = false;
    Bounds bounds;
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        if (v < mesh.normals.size() && mesh.normals[v] == glm::vec3(0.0f)) continue;
        if (any)
            bounds.Encapsulate(mesh.vertices[v]);
        else
            bounds = Bounds::FromMinMax(mesh.vertices[v], mesh.vertices[v]);
        any = true;
    }
    return any ? bounds : mesh.bounds;
}

void LoadCharacterModel(SceneObject& object, const std::string& meshPath,
                        std::shared_ptr<Material> material) {
    std::shared_ptr<Mesh> mesh = RenderResources::LoadMesh(meshPath);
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
