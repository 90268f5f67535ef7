/*
 * Builds simple meshes with normals, texture coordinates and outward winding. Quad is the base: it
 * picks the winding that agrees with the given normal, and Cube joins six of its faces through
 * CombineMeshes. Disc writes its own triangle fan.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace pm {

std::shared_ptr<Mesh> MeshBuilder::Quad(const std::array<glm::vec3, 4>& corners,
                                        const glm::vec3& normal, const std::array<glm::vec2, 4>& uv,
                                        std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices.assign(corners.begin(), corners.end());
    mesh->normals.assign(4, normal);
    mesh->uv.assign(uv.begin(), uv.end());
    mesh->triangles = {3, 1, 0, 3, 2, 1};
    // The direction the first triangle faces. If it points against `normal`, both triangles are
    // listed in reverse, so callers may give the corners in either rotation.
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
    // Faces share no vertices, giving 24 in all, so each keeps its flat normal at the edges. For
    // size 2, the +z face has its centre at (0, 0, 1) and its first corner at (1, -1, 1).
    for (const Face& f : faces) {
        glm::vec3 c = f.normal * s;
        std::array<glm::vec3, 4> corners = {c - f.u * s - f.v * s, c + f.u * s - f.v * s,
                                            c + f.u * s + f.v * s, c - f.u * s + f.v * s};
        parts.push_back({Quad(corners, f.normal), glm::mat4(1.0f)});
    }
    return Mesh::CombineMeshes(parts, "Cube");
}

std::shared_ptr<Mesh> MeshBuilder::Disc(float radius, int segments, std::string name) {
    // Fewer than three rim points enclose no area.
    segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices.push_back(glm::vec3(0.0f));
    mesh->uv.push_back(glm::vec2(0.5f));
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        mesh->vertices.push_back(glm::vec3(d.x * radius, 0.0f, d.y * radius));
        // Maps the unit circle into the picture: angle 0 gives (1, 0.5), angle 90 degrees (0.5,
        // 1).
        mesh->uv.push_back(glm::vec2(0.5f) + d * 0.5f);
    }
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0, 1, 0));
    // Wound as Quad winds a face toward its normal: the next rim vertex, then this one.
    for (int i = 0; i < segments; ++i) {
        const auto rim = static_cast<uint32_t>(1 + i);
        // Vertex 0 is the centre, so the rim starts at 1. The remainder closes the fan: with 8
        // segments, the last rim vertex 8 joins back to 1.
        const auto next = static_cast<uint32_t>(1 + (i + 1) % segments);
        mesh->triangles.insert(mesh->triangles.end(), {0u, next, rim});
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace pm
