// Places the characters of a label in its rect: lines broken at newlines and, where a line is
// wider than the rect, between words; each line aligned by the label's anchor; baselines and
// line starts on whole pixels so glyphs land on the pixel grid.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Screen.h"
#include "platform/ui/TextAnchor.h"

namespace pm {

class Font;

struct PlacedGlyph {
    uint32_t codepoint = 0;
    glm::vec2 pen{0.0f};  // on the baseline, screen pixels from the bottom-left
};

struct TextLine {
    size_t first = 0;  // into glyphs
    size_t count = 0;
    float width = 0.0f;
    float baseline = 0.0f;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // spaces left out; they only move the pen
    std::vector<TextLine> lines;
    // Top of the first line's ascent to the bottom of the last one's descent.
    float height = 0.0f;
};

class TextLayout {
public:
    // `size` is the pixel size of the em square. Words wider than the rect stay whole and
    // stick out; lines below the rect are kept too (a label never silently loses text).
    static TextBlock Layout(const Font& font, std::string_view utf8, float size,
                            const PixelRect& rect, TextAnchor alignment, bool wrap = true);
};

}  // namespace pm
