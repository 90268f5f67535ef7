/*
 * Rasterises glyphs on demand and packs them into one single-channel picture. Get looks in the map
 * first; a new glyph is drawn by the font, given a place by Reserve and copied in, and the
 * revision then moves so that GlTextureCache uploads again. UvRect depends on the current height,
 * so ask for it after the Gets that may grow the atlas.
 */
#include "platform/backend/sdl/gl/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace pm {

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize)
    : font_(std::move(font)),
      pixelSize_(pixelSize),
      pixels_(static_cast<size_t>(WIDTH) * START_HEIGHT, 0) {}

// Fills shelves from left to right, each as tall as its tallest glyph with padding. The x and y
// returned lie inside the padding.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 * PADDING > WIDTH) return false;
    if (shelfX_ + w + 2 * PADDING > WIDTH) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    int needed = shelfY_ + h + 2 * PADDING;
    if (needed > height_) {
        // Doubles until it fits: from 256 rows, a need of 600 gives 1024.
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
    // Blank glyphs such as a space take no room and cause no upload.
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
    // Glyphs that did not fit are stored too, so they are not rasterised again.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

// A glyph at y 128 starts at v 0.5 in 256 rows, but at 0.25 once there are 512.
glm::vec4 GlyphAtlas::UvRect(const Glyph& g) const {
    float w = static_cast<float>(WIDTH), h = static_cast<float>(height_);
    return {g.x / w, g.y / h, (g.x + g.width) / w, (g.y + g.height) / h};
}

}  // namespace pm
