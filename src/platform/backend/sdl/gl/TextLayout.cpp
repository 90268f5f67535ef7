/*
 * Turns UTF-8 text into glyphs placed on baselines inside a rect, with y pointing up. Layout
 * decodes the string and has BreakLines split it into runs whose pen offsets start at 0, then
 * aligns the block vertically and each run horizontally. Run widths leave out trailing spaces, so
 * these don't shift centred or right-aligned lines.
 */
#include "platform/backend/sdl/gl/TextLayout.h"

#include <cmath>

#include "platform/render/Font.h"

namespace pm {
namespace {

constexpr uint32_t NEWLINE = '\n';
constexpr uint32_t RETURN = '\r';
constexpr uint32_t SPACE = ' ';
constexpr uint32_t TAB = '\t';

bool IsSpace(uint32_t c) {
    return c == SPACE || c == TAB;
}

// A line's characters before placing, with their pen offsets from the line's start.
struct Run {
    std::vector<uint32_t> chars;
    std::vector<float> x;
    float width = 0.0f;
};

// Breaks the text into lines that fit `maxWidth` (none when not positive).
std::vector<Run> BreakLines(const Font& font, const std::vector<uint32_t>& text, float size,
                            float maxWidth) {
    // Starting with one line means empty text still yields a run, so runs.size() - 1 in Layout
    // can't wrap around.
    std::vector<Run> lines(1);
    // Where the current line could be broken: after the last space.
    size_t breakAt = 0;
    bool canBreak = false;
    uint32_t previous = 0;
    for (uint32_t c : text) {
        if (c == RETURN) continue;
        if (c == TAB) c = SPACE;
        Run* line = &lines.back();
        if (c == NEWLINE) {
            lines.emplace_back();
            canBreak = false;
            previous = 0;
            continue;
        }
        float pen = line->width + (previous ? font.Kerning(previous, c, size) : 0.0f);
        float advance = font.GlyphAdvance(c, size);
        // Spaces never trigger a break and may hang past the edge; a word with no space before it
        // on its line overflows whole.
        if (maxWidth > 0.0f && !IsSpace(c) && pen + advance > maxWidth && canBreak) {
            // Move the word after the break to a new line; the spaces at the break vanish.
            Run next;
            size_t start = breakAt;
            while (start < line->chars.size() && IsSpace(line->chars[start])) ++start;
            // With advances of 10, no kerning and a maxWidth of 45, "ab cde" breaks at d: c sat at
            // 30, so it shifts to 0 and the new width is 10. The old line ends at b, 10 + 10 = 20
            // wide, and d lands at 10.
            float shift = start < line->chars.size() ? line->x[start] : line->width;
            for (size_t k = start; k < line->chars.size(); ++k) {
                next.chars.push_back(line->chars[k]);
                next.x.push_back(line->x[k] - shift);
            }
            next.width = line->width - shift;
            line->chars.resize(breakAt);
            line->x.resize(breakAt);
            size_t end = breakAt;
            while (end > 0 && IsSpace(line->chars[end - 1])) --end;
            line->width =
                end > 0 ? line->x[end - 1] + font.GlyphAdvance(line->chars[end - 1], size) : 0.0f;
            lines.push_back(std::move(next));
            // The push may have reallocated the lines, so the pointer is fetched again.
            line = &lines.back();
            canBreak = false;
            // If the new line is empty, c opens it and must not be kerned against the space left
            // behind.
            pen = line->width + (line->chars.empty() ? 0.0f : font.Kerning(previous, c, size));
        }
        line->chars.push_back(c);
        line->x.push_back(pen);
        line->width = pen + advance;
        if (IsSpace(c)) {
            breakAt = line->chars.size();
            canBreak = true;
        }
        previous = c;
    }
    // Trailing spaces do not count when aligning.
    for (Run& line : lines) {
        size_t end = line.chars.size();
        while (end > 0 && IsSpace(line.chars[end - 1])) --end;
        if (end < line.chars.size())
            line.width =
                end > 0 ? line.x[end - 1] + font.GlyphAdvance(line.chars[end - 1], size) : 0.0f;
    }
    return lines;
}

}  // namespace

TextBlock TextLayout::Layout(const Font& font, std::string_view utf8, float size,
                             const PixelRect& rect, TextAnchor alignment, bool wrap) {
    TextBlock block;
    if (size <= 0.0f) return block;
    std::vector<Run> runs =
        BreakLines(font, Font::DecodeUtf8(utf8), size, wrap ? rect.width : 0.0f);

    float ascent = font.Ascent(size), descent = font.Descent(size);
    float lineHeight = font.LineHeight(size);
    block.height = ascent - descent + lineHeight * static_cast<float>(runs.size() - 1);
    // For a rect 100 high at y = 0 and a block 40 high, an anchor.y of 1, 0.5 or 0 puts the top at
    // 100, 70 or 40.
    glm::vec2 anchor = AnchorFraction(alignment);
    // The block's top: at the rect's top, its bottom at the rect's bottom, or centred.
    float top = rect.y + anchor.y * rect.height + (1.0f - anchor.y) * block.height;
    float firstBaseline = std::round(top - ascent);

    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        TextLine line;
        line.first = block.glyphs.size();
        line.width = run.width;
        // The whole offset is rounded, not each step, so errors don't add up: a line height of
        // 18.4 gives drops of 0, 18 and 37.
        line.baseline = firstBaseline - std::round(lineHeight * static_cast<float>(i));
        float left = std::round(rect.x + (rect.width - run.width) * anchor.x);
        for (size_t k = 0; k < run.chars.size(); ++k) {
            // A space makes no glyph, but the offsets after it already include its advance.
            if (IsSpace(run.chars[k])) continue;
            block.glyphs.push_back({run.chars[k], {left + run.x[k], line.baseline}});
        }
        line.count = block.glyphs.size() - line.first;
        block.lines.push_back(line);
    }
    return block;
}

}  // namespace pm
