/*
 * Gathers every mesh below an object, with its world placement, into one mesh on that object, then
 * adds a renderer and a trigger box sized to the result.
 */
#include "level/QuadCombiner.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pm {

void QuadCombiner::Combine(SceneObject& parent, std::shared_ptr<Material> material) {
    std::vector<CombineInstance> parts;
    for (MeshFilter* f : parent.GetComponentsInChildren<MeshFilter>())
        if (f->mesh && &f->sceneObject() != &parent)
            parts.push_back({f->mesh, f->sceneObject().LocalToWorld()});
    std::shared_ptr<Mesh> combined = Mesh::CombineMeshes(parts);
    MeshFilter* filter = parent.GetComponent<MeshFilter>();
    if (!filter) filter = parent.AddComponent<MeshFilter>();
    filter->mesh = combined;
    parent.AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    BoxCollider* box = parent.AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Without a combined mesh the box keeps its default centre and size.
    if (combined) {
        box->center = combined->bounds.center;
        box->size = combined->bounds.size;
    }
    // Counting up works because destruction waits for the end of the frame; immediate removal
    // would shift the children and skip some.
    for (size_t i = 0; i < parent.childCount(); ++i) parent.scene().Destroy(parent.child(i));
}

}  // namespace pm
