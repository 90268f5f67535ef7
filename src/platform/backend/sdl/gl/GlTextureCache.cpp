#include "platform/backend/sdl/gl/GlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/sdl/gl/GlyphAtlas.h"
#include "platform/backend/sdl/gl/Mipmaps.h"
#include "platform/render/Texture.h"

namespace pm {
namespace {

// A name of 0 creates a texture, any other is refilled in place. The caller must store the result.
// The texture is left bound.
GLuint UploadRgba(GLuint name, int width, int height, const uint8_t* pixels) {
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are bottom first, which is the order GL takes: no flip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The smaller levels are made here rather than by glGenerateMipmap (see Mipmaps).
    std::vector<uint8_t> level;
    const uint8_t* source = pixels;
    // Goes on down to 1 by 1, because the mipmapped filter set below needs a complete chain; GL
    // treats a texture with levels missing as incomplete.
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        int w = 0, h = 0;
        level = Mipmaps::HalveRgba(source, width, height, w, h);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        width = w;
        height = h;
        // Each level is made from the one before, and the assignment to `level` may have moved its
        // storage, so the pointer is taken afresh.
        source = level.data();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.name);
    for (auto& [key, e] : atlases_) glDeleteTextures(1, &e.name);
    if (white_) glDeleteTextures(1, &white_);
    if (softSpot_) glDeleteTextures(1, &softSpot_);
}

void GlTextureCache::Init() {
    // Two pixels a side, so it has mipmap levels like every loaded picture: a software GL
    // (llvmpipe) compiles a program variant per kind of texture, and a one-level texture
    // would cost the first frames two more of them.
    const std::vector<uint8_t> white(2 * 2 * 4, 255);
    white_ = UploadRgba(white_, 2, 2, white.data());
    // Every byte starts at 255 and only alpha is rewritten, so the colour stays white out to the
    // rim and filtering brings in no dark fringe.
    std::vector<uint8_t> spot(static_cast<size_t>(SOFT_SPOT_SIZE) * SOFT_SPOT_SIZE * 4, 255);
    for (int y = 0; y < SOFT_SPOT_SIZE; ++y) {
        for (int x = 0; x < SOFT_SPOT_SIZE; ++x) {
            // Maps pixel centres to -1..1: column 0 gives -0.984, column 63 gives 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / SOFT_SPOT_SIZE * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / SOFT_SPOT_SIZE * 2.0f - 1.0f;
            // Falls smoothly to nothing at the rim, so the quad's square never shows.
            float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            // Halfway to the rim the squared distance is 0.25, so fall is 0.75 and alpha 143. In
            // the corners fall is clamped to 0.
            spot[(static_cast<size_t>(y) * SOFT_SPOT_SIZE + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(fall * fall * 255.0f));
        }
    }
    softSpot_ = UploadRgba(softSpot_, SOFT_SPOT_SIZE, SOFT_SPOT_SIZE, spot.data());
}

// The size check keeps GL from reading past the end of a short pixel array. Unusable pictures get
// no cache entry.
unsigned int GlTextureCache::Get(const std::shared_ptr<const Texture>& texture, uint64_t frame) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() < static_cast<size_t>(texture->width()) * texture->height() * 4)
        return white_;
    auto [it, added] = textures_.try_emplace(texture.get());
    Entry& e = it->second;
    // The weak reference catches a new picture that was given a freed one's address.
    if (added || e.texture.lock() != texture || e.revision != texture->revision()) {
        e.texture = texture;
        e.revision = texture->revision();
        e.name = UploadRgba(e.name, texture->width(), texture->height(), texture->pixels().data());
    }
    e.usedFrame = frame;
    return e.name;
}

unsigned int GlTextureCache::Get(const GlyphAtlas& atlas) {
    auto [it, added] = atlases_.try_emplace(&atlas);
    AtlasEntry& e = it->second;
    if (added || e.revision != atlas.revision()) {
        e.revision = atlas.revision();
        // White with the coverage as alpha, mipmapped like a picture: the UI then samples
        // glyphs and pictures alike, one program variant on a software GL instead of two.
        const std::vector<uint8_t>& coverage = atlas.pixels();
        std::vector<uint8_t> rgba(coverage.size() * 4, 255);
        for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
        e.name = UploadRgba(e.name, atlas.width(), atlas.height(), rgba.data());
    }
    return e.name;
}

void GlTextureCache::Sweep(uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& e = it->second;
        if (e.texture.expired() || frame - e.usedFrame > KEEP_UNUSED_FRAMES) {
            glDeleteTextures(1, &e.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pm
