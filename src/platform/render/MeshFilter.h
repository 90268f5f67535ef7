// Holds the mesh an object shows; the mesh is shared (models loaded once serve every copy).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace pm {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh(std::move(mesh)) {}

    std::shared_ptr<Mesh> mesh;
};

}  // namespace pm
