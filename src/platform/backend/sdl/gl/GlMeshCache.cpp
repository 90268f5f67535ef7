/*
 * Keeps GPU buffers in step with meshes, keyed by the mesh's address. Get compares the stored weak
 * reference and revision with the mesh it is given and calls Upload only when they differ. Sweep,
 * given the same frame counter, drops entries that Get has not touched lately. A pointer from Get
 * should not be held across a Sweep, which may erase its entry.
 */
#include "platform/backend/sdl/gl/GlMeshCache.h"

#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace pm {
namespace {

// Interleaved: position, normal, uv, colour.
constexpr int FLOATS_PER_VERTEX = 3 + 3 + 2 + 4;

}  // namespace

// Deletes GL objects, so the context must still be current when the cache dies.
GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) Free(entry.gpu);
}

void GlMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second Free harmless and tell Upload to generate new objects.
    gpu = {};
}

void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * FLOATS_PER_VERTEX);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& p = mesh.vertices[i];
        // Missing streams get neutral values: a zero normal, which the mesh shader shows unlit,
        // and white. A stream that is present needs an element for each vertex.
        glm::vec3 n = mesh.normals.empty() ? glm::vec3(0.0f) : mesh.normals[i];
        glm::vec2 uv = mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i];
        glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound at this point; drawing then needs
    // only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    const int sizes[] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Byte offsets are 0, 12, 24 and 32 in a 48-byte stride.
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.triangles.size());
}

const GpuMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame) {
    if (!mesh) return nullptr;
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // A new mesh at a freed one's address must not inherit its buffers' contents.
    bool stale = added || entry.mesh.lock() != mesh || entry.revision != mesh->revision();
    if (stale) {
        entry.mesh = mesh;
        // Recorded for malformed meshes too, so they are not checked and warned about again each
        // frame.
        entry.revision = mesh->revision();
        entry.valid = mesh->IsValid();
        if (entry.valid) {
            Upload(*mesh, entry.gpu);
        } else {
            Free(entry.gpu);
            Log::Warning("malformed mesh \"" + mesh->name + "\" is not drawn");
        }
    }
    entry.usedFrame = frame;
    return entry.valid ? &entry.gpu : nullptr;
}

void GlMeshCache::Sweep(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // An entry last used in frame 100 survives frame 220 and goes in 221. The subtraction is
        // unsigned, so `frame` must not run behind usedFrame.
        if (e.mesh.expired() || frame - e.usedFrame > KEEP_UNUSED_FRAMES) {
            Free(e.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pm
