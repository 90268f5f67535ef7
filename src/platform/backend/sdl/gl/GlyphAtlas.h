// The glyphs of one font at one pixel size, rasterised on first use and packed in rows into
// an 8-bit coverage picture that grows taller when full. A glyph's outline (four copies of
// it shifted diagonally, as one picture) is packed beside it on first use too, so an
// outlined label costs two quads a glyph, not five. The picture's first row is its top,
// and that is the row a GL upload puts at texture coordinate v = 0.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace pm {

class Font;

class GlyphAtlas {
public:
    static constexpr int WIDTH = 512;
    static constexpr int START_HEIGHT = 128;
    // 512 x 4096 holds thousands of glyphs even at large sizes; past that new ones are skipped.
    static constexpr int MAX_HEIGHT = 4096;
    // Empty texels around each glyph, so filtering never reads a neighbour.
    static constexpr int PADDING = 1;

    struct Glyph {
        int x = 0, y = 0;  // top-left texel in the picture
        int width = 0, height = 0;
        int xOffset = 0;   // from the pen to the picture's left edge
        int yOffset = 0;   // from the baseline up to the picture's top row
        bool fits = true;  // false when the atlas was full
    };

    GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize);

    // The glyph's place, rasterising and packing it the first time it is asked for.
    const Glyph& Get(uint32_t codepoint);
    // The glyph's four copies shifted by (+-distance.x, +-distance.y) pixels, laid over each
    // other in one picture: what the four copies drawn one by one would cover. Its offsets
    // place it from the same pen. A distance is taken by its size.
    const Glyph& GetOutline(uint32_t codepoint, glm::ivec2 distance);

    int pixelSize() const { return pixelSize_; }
    int width() const { return WIDTH; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Grows whenever glyphs are added, so the GPU copy knows to follow.
    uint64_t revision() const { return revision_; }
    // Texture coordinates of a glyph: left, top, right, bottom.
    glm::vec4 UvRect(const Glyph& glyph) const;

private:
    bool Reserve(int w, int h, int& x, int& y);

    std::shared_ptr<const Font> font_;
    int pixelSize_;
    int height_ = START_HEIGHT;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, Glyph> outlines_;  // by codepoint and distance
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t revision_ = 1;
    bool warnedFull_ = false;
};

}  // namespace pm
