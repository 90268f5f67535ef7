// A vertex array with its own vertex and index buffers, refilled every frame: the effects'
// and the UI's geometry. Create, use and free it with the GL context current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pm {

class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // `sizes` are the float counts of attributes 0, 1, 2, ... in one vertex, packed in order.
    void Init(std::initializer_list<int> sizes);
    // Binds the vertex array and gives both buffers these contents.
    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
        Upload(vertices.data(), vertices.size() * sizeof(Vertex), indices);
    }
    void Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices);
    void Free();

    unsigned int vertexArray() const { return vertexArray_; }

private:
    unsigned int vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace pm
