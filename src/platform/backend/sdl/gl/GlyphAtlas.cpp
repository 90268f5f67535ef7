/*
 * Fills one growing coverage picture with glyphs and their outlines, each looked up by key and
 * made only on a miss. Both paths ask Reserve for a padded spot, write coverage into pixels_ and
 * raise revision_, by which a GPU copy can tell it is out of date. An outline is built from its
 * glyph's texels in the picture, so Get runs first. Empty and refused results are cached too, so
 * neither is tried again.
 */
#include "platform/backend/sdl/gl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace pm {

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize)
    : font_(std::move(font)),
      pixelSize_(pixelSize),
      pixels_(static_cast<size_t>(WIDTH) * START_HEIGHT, 0) {}

// Packs left to right on a shelf as high as its tallest entry, then opens a new shelf below. The
// height doubles until the entry fits: with 128 rows and 300 needed it goes to 256, then 512. x
// and y are written only on success and point past the padding.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 * PADDING > WIDTH) return false;
    if (shelfX_ + w + 2 * PADDING > WIDTH) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    int needed = shelfY_ + h + 2 * PADDING;
    if (needed > height_) {
        int grown = height_;
        while (grown < needed) grown *= 2;
        if (grown > MAX_HEIGHT) return false;
        height_ = grown;
        pixels_.resize(static_cast<size_t>(WIDTH) * height_, 0);  // new rows go below
    }
    x = shelfX_ + PADDING;
    y = shelfY_ + PADDING;
    shelfX_ += w + 2 * PADDING;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * PADDING);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = font_->RasterizeGlyph(codepoint, static_cast<float>(pixelSize_));
    Glyph glyph;
    glyph.xOffset = bitmap.xOffset;
    glyph.yOffset = bitmap.yOffset;
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (Reserve(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
            glyph.width = bitmap.width;
            glyph.height = bitmap.height;
            for (int row = 0; row < bitmap.height; ++row)
                std::copy_n(
                    bitmap.alpha.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                    pixels_.begin() + static_cast<ptrdiff_t>(glyph.y + row) * WIDTH + glyph.x);
            ++revision_;
        } else {
            glyph.fits = false;
            if (!warnedFull_)
                Log::Warning("glyph atlas of \"" + font_->name() + "\" at " +
                             std::to_string(pixelSize_) + " px is full; some text is not drawn");
            warnedFull_ = true;
        }
    }
    return glyphs_.emplace(codepoint, glyph).first->second;
}

const GlyphAtlas::Glyph& GlyphAtlas::GetOutline(uint32_t codepoint, glm::ivec2 distance) {
    const glm::ivec2 d = glm::min(glm::abs(distance), glm::ivec2(0xff));
    // Each distance is at most 255 and so fits its 8 bits: codepoint 0x41 at (-2, 1) gives
    // 0x410201.
    const uint64_t key = static_cast<uint64_t>(codepoint) << 16 | static_cast<uint64_t>(d.x) << 8 |
                         static_cast<uint64_t>(d.y);
    if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
    const Glyph g = Get(codepoint);
    Glyph ring;
    ring.xOffset = g.xOffset - d.x;
    ring.yOffset = g.yOffset + d.y;
    ring.fits = g.fits;
    // The ring begins d left of and above the glyph, so shifts of -d and +d become 0 and 2d inside
    // it; a glyph 10 wide at distance 2 needs 14 texels.
    const int w = g.width + 2 * d.x, h = g.height + 2 * d.y;
    if (g.width > 0 && g.height > 0) {
        if (Reserve(w, h, ring.x, ring.y)) {
            ring.width = w;
            ring.height = h;
            auto at = [&](int x, int y) -> float {
                if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0.0f;
                return pixels_[static_cast<size_t>(g.y + y) * WIDTH + g.x + x] / 255.0f;
            };
            // The copies blend over each other as four draws of the same colour would.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Multiplies what each copy lets through: two copies of coverage 128 leave
                    // (127/255)^2, about 0.248, clear, which is stored as 192.
                    float clear = 1.0f;
                    for (int sx : {0, 2})
                        for (int sy : {0, 2}) clear *= 1.0f - at(x - sx * d.x, y - sy * d.y);
                    pixels_[static_cast<size_t>(ring.y + y) * WIDTH + ring.x + x] =
                        static_cast<uint8_t>(std::lround((1.0f - clear) * 255.0f));
                }
            ++revision_;
        } else {
            ring.fits = false;
        }
    }
    return outlines_.emplace(key, ring).first->second;
}

// Divides by the present height, so a rectangle taken before the atlas grew no longer fits: row 64
// is v = 0.5 at height 128 but 0.25 at 256.
glm::vec4 GlyphAtlas::UvRect(const Glyph& g) const {
    float w = static_cast<float>(WIDTH), h = static_cast<float>(height_);
    return {g.x / w, g.y / h, (g.x + g.width) / w, (g.y + g.height) / h};
}

}  // namespace pm
