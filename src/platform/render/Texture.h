// A picture in memory: RGBA8 pixels, rows from the bottom up, so texture coordinate v = 0 is
// the picture's bottom edge (the order GL uploads take).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace pm {

class Texture {
public:
    Texture() = default;
    // A picture of one colour; w and h at least 1.
    Texture(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));

    // Decodes PNG (or any format stb_image reads); null and a warning naming `name` when the
    // bytes are not a picture.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& name);

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, bottom row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    // Colour at pixel (x, y) from the bottom-left, 0..1 per channel; clamped to the edges.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);

    void MarkModified() { ++revision_; }
    uint64_t revision() const { return revision_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
};

}  // namespace pm
