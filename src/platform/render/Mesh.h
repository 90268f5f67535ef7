// Triangle mesh data: positions, optional normals, texture coordinates and vertex colours,
// 32-bit indices and the bounds. Front faces wind so that cross(b - a, c - a) points out of
// the surface; seen through our left-handed view that is clockwise on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace pm {

class Mesh;

// One part of a combination: a mesh and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<glm::vec3> vertices;
    // Each optional list is empty or as long as `vertices`.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> triangles;
    Bounds bounds;

    size_t vertexCount() const { return vertices.size(); }
    // Fits `bounds` to the vertices (an empty mesh gets a zero box at the origin) and marks
    // the mesh changed, so call it after editing the lists.
    void RecalculateBounds();
    // Tells whoever caches the mesh on the GPU that its lists changed.
    void MarkModified() { ++revision_; }
    uint64_t revision() const { return revision_; }

    // Well formed: optional lists empty or full length, indices in range, whole triangles.
    bool IsValid() const;

    // One mesh holding every part moved by its transform (normals by its inverse transpose),
    // parts in order, each part's indices offset by its first vertex. An optional list present
    // on some parts only is filled in for the others (normals 0, uv 0, colours white).
    static std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& parts,
                                               std::string name = "Combined Mesh");

private:
    uint64_t revision_ = 0;
};

}  // namespace pm
