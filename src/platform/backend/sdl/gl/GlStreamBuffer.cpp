/*
 * Owns one vertex array with a vertex and an index buffer, and refills both on request. Init
 * creates the three objects and records the float layout once; after that, Upload only replaces
 * the contents. Upload leaves the vertex array bound.
 */
#include "platform/backend/sdl/gl/GlStreamBuffer.h"

#include <GLES3/gl3.h>

namespace pm {

GlStreamBuffer::~GlStreamBuffer() {
    Free();
}

// Sizes {3, 3, 2, 4} give a stride of 48 bytes and offsets 0, 12, 24 and 32.
void GlStreamBuffer::Init(std::initializer_list<int> sizes) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so Upload reaches the index buffer just by binding
    // the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    int stride = 0;
    for (int s : sizes) stride += s;
    GLuint attribute = 0;
    size_t offset = 0;
    for (int s : sizes) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute++, s, GL_FLOAT, GL_FALSE,
                              stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(s);
    }
    glBindVertexArray(0);
}

void GlStreamBuffer::Upload(const void* vertices, size_t bytes,
                            const std::vector<uint32_t>& indices) {
    glBindVertexArray(vertexArray_);
    // Fresh storage each frame, so the driver need not wait for last frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
}

// Zeroing the names makes a second call, such as the destructor's, do nothing.
void GlStreamBuffer::Free() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
}

}  // namespace pm
