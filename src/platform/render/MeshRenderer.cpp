/*
 * Picks the material and tells whether there is a mesh to draw and where it lies, looking up the
 * MeshFilter on the same object at each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace pm {

const std::shared_ptr<Material>& MeshRenderer::material() const {
    // The return type is a reference, so the empty case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    materials.clear();
    if (material) materials.push_back(std::move(material));
}

bool MeshRenderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    auto* filter = sceneObject().GetComponent<MeshFilter>();
    return filter && filter->mesh && !filter->mesh->triangles.empty();
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    auto* filter = sceneObject().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return std::nullopt;
    return filter->mesh->bounds.Transformed(sceneObject().LocalToWorld());
}

}  // namespace pm
