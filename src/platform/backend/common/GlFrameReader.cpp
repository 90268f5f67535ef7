#include "platform/backend/common/GlFrameReader.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace pm {

bool GlFrameReader::Read(int width, int height, std::vector<uint8_t>& rgba) {
    rgba.clear();
    if (width <= 0 || height <= 0) return false;
    // The window's own back buffer, whatever framebuffer the renderer left bound.
    while (glGetError() != GL_NO_ERROR) {
    }  // an older error must not be taken for ours
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::Warning("window: reading the frame failed (GL error " + std::to_string(err) + ")");
        return false;
    }
    // GL's rows start at the bottom; pictures start at the top.
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

}  // namespace pm
