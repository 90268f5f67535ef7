#include "platform/render/MeshBuilder.h"

#include <vector>

namespace pm {

std::shared_ptr<Mesh> MeshBuilder::Quad(const std::array<glm::vec3, 4>& corners,
                                        const glm::vec3& normal, const std::array<glm::vec2, 4>& uv,
                                        std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices.assign(corners.begin(), corners.end());
    mesh->normals.assign(4, normal);
    mesh->uv.assign(uv.begin(), uv.end());
    mesh->triangles = {3, 1, 0, 3, 2, 1};
    glm::vec3 facing = glm::cross(corners[1] - corners[3], corners[0] - corners[3]);
    if (glm::dot(facing, normal) < 0) mesh->triangles = {0, 1, 3, 1, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cube(float size) {
    float s = size * 0.5f;
    // Each face: its normal and two in-face axes, so corners come out in one rotation sense.
    struct Face {
        glm::vec3 normal, u, v;
    };
    const Face faces[] = {
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    std::vector<CombineInstance> parts;
    for (const Face& f : faces) {
        glm::vec3 c = f.normal * s;
        std::array<glm::vec3, 4> corners = {c - f.u * s - f.v * s, c + f.u * s - f.v * s,
                                            c + f.u * s + f.v * s, c - f.u * s + f.v * s};
        parts.push_back({Quad(corners, f.normal), glm::mat4(1.0f)});
    }
    return Mesh::CombineMeshes(parts, "Cube");
}

}  // namespace pm
