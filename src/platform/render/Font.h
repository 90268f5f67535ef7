// A TrueType font kept as its file bytes, with the metrics text layout needs and glyph
// pictures for drawing. Sizes are em sizes in pixels (a 32 px font has a 32 px em square).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// One glyph's coverage picture: 8-bit alpha, rows from the top, placed relative to the pen on
// the baseline (xOffset right, yOffset up to the picture's top row).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    std::vector<uint8_t> alpha;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null and a warning naming `name` when the bytes are not a usable TrueType font.
    static std::shared_ptr<Font> FromBytes(std::string bytes, const std::string& name);

    const std::string& name() const { return name_; }
    // Above the baseline (positive), below it (negative), the extra gap between lines; pixels.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineGap(float size) const;
    // Baseline to baseline.
    float LineHeight(float size) const;
    bool HasGlyph(uint32_t codepoint) const;
    // Pen advance for one character, and the kerning adjustment between two.
    float GlyphAdvance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    // Width of one line of UTF-8 text (advances plus kerning); newlines are not handled here.
    float MeasureText(std::string_view utf8, float size) const;
    GlyphBitmap RasterizeGlyph(uint32_t codepoint, float size) const;

    // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(std::string_view text);

private:
    struct Impl;
    Font();
    float Scale(float size) const;

    std::string name_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
