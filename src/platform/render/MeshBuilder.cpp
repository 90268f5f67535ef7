/*
 * Builds small meshes vertex by vertex and returns each one as a new shared mesh. Cube is
 * assembled from six Quad faces joined by CombineMeshes, so Quad's check of the winding against
 * the normal serves both, while Disc gets its winding from the order in which it lists the rim
 * vertices. WithOutline starts from a finished mesh instead: it copies it and appends a second set
 * of its vertices and triangles, pushed outward and wound in reverse.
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
    // This is the normal of the first triangle, 3, 1, 0. If it points against `normal`, the
    // corners go round the other way and both triangles are reversed; a zero dot product keeps the
    // first order.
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
    // In each row cross(u, v) is the opposite of the normal, so Quad keeps its first winding. For
    // the +z face, cross((-1, 0, 0), (0, 1, 0)) is (0, 0, -1).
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

std::shared_ptr<Mesh> MeshBuilder::Disc(float radius, int segments, std::string name) {
    // Fewer than three rim vertices would enclose no area.
    segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices.push_back(glm::vec3(0.0f));
    mesh->uv.push_back(glm::vec2(0.5f));
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        mesh->vertices.push_back(glm::vec3(d.x * radius, 0.0f, d.y * radius));
        mesh->uv.push_back(glm::vec2(0.5f) + d * 0.5f);
    }
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0, 1, 0));
    // Wound as Quad winds a face toward its normal: the next rim vertex, then this one.
    for (int i = 0; i < segments; ++i) {
        const auto rim = static_cast<uint32_t>(1 + i);
        // The remainder closes the fan: with 8 segments, rim vertex 8 is followed by vertex 1,
        // since there is no vertex 9.
        const auto next = static_cast<uint32_t>(1 + (i + 1) % segments);
        mesh->triangles.insert(mesh->triangles.end(), {0u, next, rim});
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::WithOutline(const Mesh& mesh, const glm::vec4& colour,
                                               float thickness) {
    auto out = std::make_shared<Mesh>(mesh);
    out->name = mesh.name + " Outlined";
    const size_t n = mesh.vertices.size();
    // Without one normal per vertex there is no direction to push in, so the caller gets a renamed
    // copy with no shell.
    if (n == 0 || mesh.normals.size() != n) return out;
    // Each triangle's plane and box: a point on the plane inside the box lies on the face (the
    // faces are axis-aligned rectangles of two triangles, so the boxes cover them exactly).
    struct Face {
        glm::vec3 normal, lo, hi;
        float offset;
    };
    std::vector<Face> faces;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const glm::vec3 &a = mesh.vertices[mesh.triangles[t]],
                        &b = mesh.vertices[mesh.triangles[t + 1]],
                        &c = mesh.vertices[mesh.triangles[t + 2]];
        // The first vertex's normal stands for the whole triangle, so faces of different
        // directions must not share vertices.
        const glm::vec3 normal = mesh.normals[mesh.triangles[t]];
        if (glm::length(normal) < 0.5f) continue;
        faces.push_back({normal, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
                         glm::dot(normal, a)});
    }
    constexpr float EPS = 1e-4f;
    // The shell's entries are appended from index n on, so each list must hold exactly n entries
    // first or be empty. White leaves the body's colour unchanged when multiplied in.
    if (!out->colors.empty() && out->colors.size() != n) out->colors.clear();
    if (out->colors.empty()) out->colors.assign(n, glm::vec4(1.0f));
    if (!out->uv.empty() && out->uv.size() != n) out->uv.clear();
    for (size_t v = 0; v < n; ++v) {
        const glm::vec3 p = mesh.vertices[v];
        std::vector<glm::vec3> seen;
        glm::vec3 push(0.0f);
        for (const Face& f : faces) {
            if (std::abs(glm::dot(f.normal, p) - f.offset) > EPS) continue;
            if (glm::any(glm::lessThan(p, f.lo - EPS)) || glm::any(glm::greaterThan(p, f.hi + EPS)))
                continue;
            bool known = false;
            // Both triangles of a rectangle, and neighbouring faces in one plane, have the same
            // normal; adding it twice would push the vertex twice as far.
            for (const glm::vec3& s : seen) known = known || glm::dot(s, f.normal) > 0.999f;
            if (known) continue;
            seen.push_back(f.normal);
            push += f.normal;
        }
        // Corner (0.5, 0.5, 0.5) of a unit cube lies on three faces, so `push` is (1, 1, 1) and a
        // thickness of 0.1 gives (0.6, 0.6, 0.6). The cube's three vertices at that corner all
        // land there, which keeps the shell closed.
        out->vertices.push_back(p + push * thickness);
        out->normals.push_back(glm::vec3(0.0f));
        out->colors.push_back(colour);
        if (!out->uv.empty()) out->uv.push_back(mesh.uv[v]);
    }
    const uint32_t base = static_cast<uint32_t>(n);
    // The shell vertex for v sits at n + v, and swapping the last two indices of a triangle
    // reverses its winding.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        out->triangles.insert(
            out->triangles.end(),
            {base + mesh.triangles[t], base + mesh.triangles[t + 2], base + mesh.triangles[t + 1]});
    out->RecalculateBounds();
    return out;
}

}  // namespace pm
