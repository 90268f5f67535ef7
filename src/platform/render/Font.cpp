/*
 * Parses a font file's bytes with stb_truetype and answers layout and drawing questions at a given
 * pixel size. FromBytes checks the table directory before the parser sees the data, then caches
 * the vertical metrics. The measuring methods read font units and multiply them by Scale, so
 * nothing is stored per size. MeasureText decodes UTF-8 first, then adds up advances and kerning;
 * RasterizeGlyph draws one code point into a fresh bitmap.
 */
#include "platform/render/Font.h"

#include "platform/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace pm {
namespace {

// Reads a big-endian number, the byte order of font files: 01 02 gives 258. The cast keeps bytes
// above 0x7F from being sign-extended. The caller must have checked that the range lies inside
// `b`.
uint32_t ReadBE(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// stb_truetype trusts the offsets it reads; a truncated or foreign file must not get that
// far. Checks the TrueType/OpenType signature and that every table lies inside the file.
bool TablesFit(const std::string& b) {
    if (b.size() < 12) return false;
    uint32_t tag = ReadBE(b, 0, 4);
    if (tag != 0x00010000 && tag != 0x74727565 /* true */ && tag != 0x4F54544F /* OTTO */)
        return false;
    size_t count = ReadBE(b, 4, 2);
    // The header takes 12 bytes and each table record 16, so 10 tables need 172 bytes before any
    // record may be read.
    if (count == 0 || 12 + count * 16 > b.size()) return false;
    for (size_t t = 0; t < count; ++t) {
        size_t record = 12 + t * 16;
        // Summed in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits and
        // pass the check.
        uint64_t offset = ReadBE(b, record + 8, 4), length = ReadBE(b, record + 12, 4);
        if (offset + length > b.size()) return false;
    }
    return true;
}

}  // namespace

struct Font::Impl {
    std::string bytes;  // stbtt_fontinfo points into these
    stbtt_fontinfo info{};
    // In font units, not pixels; each getter scales them.
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, const std::string& name) {
    auto font = std::shared_ptr<Font>(new Font());
    font->name_ = name;
    Impl& impl = *font->impl_;
    // The bytes must reach their final place before the pointer is taken, since `info` keeps
    // pointing into them for the font's whole life.
    impl.bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(impl.bytes.data());
    if (!TablesFit(impl.bytes) || !stbtt_InitFont(&impl.info, data, 0) ||
        impl.info.numGlyphs <= 0) {
        Log::Warning("cannot read font \"" + name + "\"");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    return font;
}

float Font::Scale(float size) const {
    // Pixels per font unit for an em size: with 2048 units per em, 32 px gives 1/64, so an ascent
    // of 1920 becomes 30 px.
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}
float Font::Ascent(float size) const {
    return impl_->ascent * Scale(size);
}
float Font::Descent(float size) const {
    return impl_->descent * Scale(size);
}
float Font::LineGap(float size) const {
    return impl_->lineGap * Scale(size);
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds the depth below the baseline.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * Scale(size);
}

bool Font::HasGlyph(uint32_t codepoint) const {
    // Glyph index 0 is the font's "missing glyph", so it counts as absent.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::GlyphAdvance(uint32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           Scale(size);
}

float Font::MeasureText(std::string_view utf8, float size) const {
    auto codepoints = DecodeUtf8(utf8);
    float width = 0;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        width += GlyphAdvance(codepoints[i], size);
        // Kerning belongs to a pair, so the last character adds its advance alone.
        if (i + 1 < codepoints.size()) width += Kerning(codepoints[i], codepoints[i + 1], size);
    }
    return width;
}

GlyphBitmap Font::RasterizeGlyph(uint32_t codepoint, float size) const {
    GlyphBitmap out;
    float scale = Scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.xOffset = x0;
    out.yOffset = -y0;  // stb measures y downwards
    // A character without ink, such as a space, has an empty box; it returns no pixels but keeps
    // its offsets.
    if (out.width <= 0 || out.height <= 0) return GlyphBitmap{0, 0, x0, -y0, {}};
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    stbtt_MakeCodepointBitmap(&impl_->info, out.alpha.data(), out.width, out.height, out.width,
                              scale, scale, static_cast<int>(codepoint));
    return out;
}

std::vector<uint32_t> Font::DecodeUtf8(std::string_view text) {
    constexpr uint32_t REPLACEMENT = 0xFFFD;
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // A sequence needs its lead byte plus `extra` more. After a failure the scan moves on by
        // one byte, so a valid character right behind a broken lead is still read: C3 41 gives
        // U+FFFD and then "A".
        if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Masks off the length bits of the lead byte. For C3 A9, C3 & 1F is 3, and (3 << 6) | 29
        // (hex) is U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace pm
