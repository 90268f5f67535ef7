/*
 * Makes pictures as RGBA8 bytes, either filled with one colour or decoded by stb_image, and reads
 * and writes single pixels. Texel (x, y) starts at byte (y * width + x) * 4, with y counted from
 * the bottom, so Decode flips the rows it gets.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace pm {
namespace {

// Clamps first, since converting an out-of-range float to a byte is undefined. Adding 0.5 rounds
// to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, const glm::vec4& fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // One colour converted once: a baked picture of a million pixels is made this way.
    const uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], texel, 4);
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can
    // count on w * h * 4 bytes.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Warning("cannot decode picture \"" + name + "\": " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width_ = w;
    texture->height_ = h;
    texture->pixels_.resize(static_cast<size_t>(w) * h * 4);
    // Files store the top row first; we keep the bottom row first.
    size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, file row 0 lands in row 2 and file row 2 in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&texture->pixels_[(h - 1 - y) * row], data + y * row, row);
    stbi_image_free(data);
    return texture;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) return glm::vec4(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Ignores a pixel outside the picture, where GetPixel clamps to the edge. The revision stays as it
// was; MarkModified is what raises it.
void Texture::SetPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    for (int i = 0; i < 4; ++i) p[i] = ToByte(color[i]);
}

}  // namespace pm
