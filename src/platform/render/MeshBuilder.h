// Small meshes built in code: a quad from four corners, the unit cube that stands in for a
// missing model, a disc (a shadow on the floor), and an outline round a model.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace pm {

class MeshBuilder {
public:
    // Four corners going round the quad (either way), one normal for all; two triangles
    // (3, 1, 0 and 3, 2, 1, or the reverse) facing along `normal`.
    static std::shared_ptr<Mesh> Quad(
        const std::array<glm::vec3, 4>& corners, const glm::vec3& normal,
        const std::array<glm::vec2, 4>& uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        std::string name = "Quad");
    // A cube `size` across centred on the origin: six faces of four vertices each (24
    // vertices, 36 indices), each face with its own normal and the whole 0..1 texture.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    // A flat disc of `radius` round the origin in the x-z plane, facing up: a fan of
    // `segments` triangles about a centre vertex.
    static std::shared_ptr<Mesh> Disc(float radius, int segments, std::string name = "Disc");
    // `mesh` with an outline: a shell `thickness` outside every face, turned inside out
    // (reversed winding) so that drawn with back faces culled only its rim past the body
    // shows. The shell has no normals, so it shows `colour` unlit. Made for meshes of
    // axis-aligned faces (voxel models): each shell corner moves out along every face whose
    // rectangle holds it, so corners, edges and the T-junctions of merged faces stay closed.
    static std::shared_ptr<Mesh> WithOutline(const Mesh& mesh, const glm::vec4& colour,
                                             float thickness);
};

}  // namespace pm
