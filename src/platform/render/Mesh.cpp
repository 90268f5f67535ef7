/*
 * Keeps a mesh's bounds in step with its vertices, checks its lists and merges several meshes into
 * one. CombineMeshes first finds out which optional lists the result needs, then appends part
 * after part, so that the lists stay equally long, and finishes with RecalculateBounds.
 */
#include "platform/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace pm {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        // Starting from a real vertex keeps the origin out of the box: x values 3 to 5 give 3..5,
        // not 0..5.
        glm::vec3 lo = vertices.front(), hi = vertices.front();
        for (const auto& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds = Bounds::FromMinMax(lo, hi);
    }
    MarkModified();
}

bool Mesh::IsValid() const {
    size_t n = vertices.size();
    // An empty mesh passes, but with no vertices even index 0 is out of range.
    auto fits = [n](size_t count) { return count == 0 || count == n; };
    if (!fits(normals.size()) || !fits(uv.size()) || !fits(colors.size())) return false;
    if (triangles.size() % 3 != 0) return false;
    for (uint32_t i : triangles)
        if (i >= n) return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::CombineMeshes(const std::vector<CombineInstance>& parts,
                                          std::string name) {
    auto out = std::make_shared<Mesh>(std::move(name));
    // Needed before the first append: a later part may be the first to have normals, and earlier
    // parts must then be padded.
    bool anyNormals = false, anyUv = false, anyColors = false;
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        anyNormals |= !part.mesh->normals.empty();
        anyUv |= !part.mesh->uv.empty();
        anyColors |= !part.mesh->colors.empty();
    }
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Taken before this part's vertices go in. After a part of 4 vertices, index 2 of the next
        // becomes 6.
        auto base = static_cast<uint32_t>(out->vertices.size());
        // Keeps normals perpendicular to their surface under uneven scaling; it changes their
        // length, hence the normalizing below.
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(part.transform));
        for (const auto& v : m.vertices)
            out->vertices.push_back(glm::vec3(part.transform * glm::vec4(v, 1.0f)));
        if (anyNormals) {
            if (m.normals.size() == m.vertices.size()) {
                for (const auto& nrm : m.normals) {
                    glm::vec3 t = normalMatrix * nrm;
                    // A zero normal stays zero instead of being divided by zero.
                    float len = glm::length(t);
                    out->normals.push_back(len > 0 ? t / len : t);
                }
            } else {
                // Pads up to the vertex count, which already includes this part.
                out->normals.resize(out->vertices.size(), glm::vec3(0.0f));
            }
        }
        if (anyUv) {
            if (m.uv.size() == m.vertices.size())
                out->uv.insert(out->uv.end(), m.uv.begin(), m.uv.end());
            else
                out->uv.resize(out->vertices.size(), glm::vec2(0.0f));
        }
        if (anyColors) {
            if (m.colors.size() == m.vertices.size())
                out->colors.insert(out->colors.end(), m.colors.begin(), m.colors.end());
            else
                out->colors.resize(out->vertices.size(), glm::vec4(1.0f));
        }
        // A mirroring placement turns faces inside out; swap the winding to keep them facing out.
        bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
            if (mirrored) std::swap(b, c);
            out->triangles.insert(out->triangles.end(), {base + a, base + b, base + c});
        }
    }
    out->RecalculateBounds();
    return out;
}

}  // namespace pm
