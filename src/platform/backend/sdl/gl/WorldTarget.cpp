/*
 * Wraps the drawing of the world between Begin, which binds an offscreen framebuffer, and End,
 * which stretches the part that was used over the screen. The size asked for in Begin is kept in
 * used_ for End, so the two calls come in pairs.
 */
#include "platform/backend/sdl/gl/WorldTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace pm {

WorldTarget::~WorldTarget() {
    Free();
}

bool WorldTarget::ScreenTakesCopies() {
    GLint samples = 0;
    // The sample query answers for the bound framebuffer, so the screen's is bound first, and it
    // stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    return samples == 0;
}

bool WorldTarget::Begin(int width, int height, int screenWidth, int screenHeight) {
    // Made at the screen's size once; a coarser world draws into its lower-left corner, so
    // a scale that changes every second allocates nothing.
    if (screenWidth != width_ || screenHeight != height_ || !framebuffer_) {
        Free();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screenWidth, screenHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, screenWidth, screenHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = screenWidth;
        height_ = screenHeight;
    }
    // Never more than was allocated. The viewport is not set here, so the caller has to limit
    // drawing to this corner.
    used_[0] = std::min(width, width_);
    used_[1] = std::min(height, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Also resets the stored size, so the next Begin tries to build the target again.
    Free();
    return false;
}

void WorldTarget::End(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only; the world's depth does not reach the screen. With 960 x 540 used on a 1920 x
    // 1080 screen, each pixel covers 2 x 2.
    glBlitFramebuffer(0, 0, used_[0], used_[1], 0, 0, screenWidth, screenHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Zeroed names make a second call do nothing, and a target that was never begun makes no GL calls
// when destroyed.
void WorldTarget::Free() {
    if (framebuffer_ || color_ || depth_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace pm
