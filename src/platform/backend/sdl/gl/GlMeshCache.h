// Meshes on the GPU: one vertex array per mesh, uploaded on first use and again only when the
// mesh's revision changes. Entries whose mesh is gone, or that went unused for a while, are
// freed by Sweep, so level changes do not pile up buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace pm {

class Mesh;

struct GpuMesh {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
};

class GlMeshCache {
public:
    // Frames an unused mesh keeps its buffers: about two seconds at 60 fps.
    static constexpr uint64_t KEEP_UNUSED_FRAMES = 120;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy, current with the mesh; null for a malformed mesh (warned once per revision).
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame);
    void Sweep(uint64_t frame);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t revision = 0;
        bool valid = false;
        uint64_t usedFrame = 0;
        GpuMesh gpu;
    };
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace pm
