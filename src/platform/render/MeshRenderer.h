// Draws the object's MeshFilter mesh with its materials (one per submesh; we draw whole
// meshes, so the first is the one used). Switched off with SetEnabled(false).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace pm {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetMaterial(std::move(material)); }

    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, null when there is none.
    const std::shared_ptr<Material>& material() const;
    // Makes `material` the only one (null clears the list).
    void SetMaterial(std::shared_ptr<Material> material);
    // Shown when enabled, on an active object, with a mesh to draw.
    bool IsVisible() const;
    // The mesh's bounds moved into world space; none without a mesh.
    std::optional<Bounds> WorldBounds() const;
};

}  // namespace pm
