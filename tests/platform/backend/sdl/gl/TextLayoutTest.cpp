// Text layout from the font's metrics: alignment in the rect for every anchor, line breaks
// at newlines and between words, and curly apostrophes read from UTF-8.
#include <gtest/gtest.h>

#include "platform/backend/sdl/gl/TextLayout.h"
#include "platform/render/Font.h"
#include "support/FontFixture.h"

namespace pm {
namespace {

// Checks where TextLayout puts lines and glyphs for a font that the fixture supplies, at one size.
// Most expected places are worked out from the font's own measures, so they follow its metrics
// instead of fixed pixel numbers. A TextBlock holds one run of glyphs, and its lines point into
// that run by first index and count. y grows upwards, so a later line has a lower baseline.
constexpr float SIZE = 32.0f;

class TextLayoutTest : public test::FontFixture {
protected:
    // Reads the fixture's rect at the call, so a test that narrows rect first changes the room for
    // wrapping.
    TextBlock Layout(std::string_view text, TextAnchor anchor, bool wrap = true) {
        return TextLayout::Layout(*font, text, SIZE, rect, anchor, wrap);
    }
    // Casts each codepoint to a char, so it suits ASCII text. Spaces have no glyph, so "Tap an
    // enemy" reads back as "Tapanenemy".
    std::string LineText(const TextBlock& block, size_t line) {
        std::string out;
        for (size_t i = 0; i < block.lines[line].count; ++i)
            out += static_cast<char>(block.glyphs[block.lines[line].first + i].codepoint);
        return out;
    }
    // Spans x 100 to 500 and y 50 to 250 with its centre at (300, 150). The plain numbers in the
    // tests are these edges and centres.
    PixelRect rect{100, 50, 400, 200};
};

TEST_F(TextLayoutTest, EveryAnchorPlacesTheLineInTheRect) {
    struct Case {
        TextAnchor anchor;
        float left;      // where the line starts
        float baseline;  // where its baseline lies
    };
    float width = font->MeasureText("Level 1", SIZE);
    float ascent = font->Ascent(SIZE), descent = font->Descent(SIZE);
    // Descent is negative, below the baseline. At the top the ascent touches y 250, at the bottom
    // the descent touches y 50.
    float top = 250 - ascent, bottom = 50 - descent;
    // The box from ascent to descent is centred on y 150. With ascent 30 and descent -8 it is 38
    // high, so its top is at 169 and the baseline at 139.
    float middle = 150 + (ascent - descent) * 0.5f - ascent;
    const Case cases[] = {
        {TextAnchor::UPPER_LEFT, 100, top},
        {TextAnchor::UPPER_CENTER, 300 - width / 2, top},
        {TextAnchor::UPPER_RIGHT, 500 - width, top},
        {TextAnchor::MIDDLE_LEFT, 100, middle},
        {TextAnchor::MIDDLE_CENTER, 300 - width / 2, middle},
        {TextAnchor::MIDDLE_RIGHT, 500 - width, middle},
        {TextAnchor::LOWER_LEFT, 100, bottom},
        {TextAnchor::LOWER_CENTER, 300 - width / 2, bottom},
        {TextAnchor::LOWER_RIGHT, 500 - width, bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextBlock block = Layout("Level 1", c.anchor);
        ASSERT_EQ(block.lines.size(), 1u);
        ASSERT_EQ(block.glyphs.size(), 6u);  // the space only moves the pen
        EXPECT_NEAR(block.lines[0].width, width, 1e-3f);
        // Whole pixels, within half a pixel of the exact place.
        EXPECT_NEAR(block.glyphs[0].pen.x, c.left, 0.5f);
        EXPECT_EQ(block.glyphs[0].pen.x, std::round(block.glyphs[0].pen.x));
        EXPECT_NEAR(block.lines[0].baseline, c.baseline, 0.5f);
        EXPECT_EQ(block.lines[0].baseline, std::round(block.lines[0].baseline));
        for (const PlacedGlyph& g : block.glyphs) EXPECT_EQ(g.pen.y, block.lines[0].baseline);
    }
}

TEST_F(TextLayoutTest, PensAdvanceByTheFontsAdvancesAndKerning) {
    TextBlock block = Layout("AVA", TextAnchor::UPPER_LEFT);
    ASSERT_EQ(block.glyphs.size(), 3u);
    float x0 = block.glyphs[0].pen.x;
    // Taking differences from the first pen cancels the rounding of the line's start, which allows
    // the tight tolerance.
    EXPECT_NEAR(block.glyphs[1].pen.x - x0,
                font->GlyphAdvance('A', SIZE) + font->Kerning('A', 'V', SIZE), 1e-3f);
    // MeasureText("AV") already holds the kerning between A and V, so just the pair V and A is
    // added.
    EXPECT_NEAR(block.glyphs[2].pen.x - x0,
                font->MeasureText("AV", SIZE) + font->Kerning('V', 'A', SIZE), 1e-3f);
}

TEST_F(TextLayoutTest, NewlinesStackLinesOneLineHeightApartAroundTheMiddle) {
    TextBlock block = Layout("One\nTwo\nThree", TextAnchor::MIDDLE_CENTER);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(LineText(block, 2), "Three");
    float lineHeight = font->LineHeight(SIZE);
    // Baselines are whole pixels, each up to half a pixel off, so the distance between two can be
    // off by 1.
    EXPECT_NEAR(block.lines[0].baseline - block.lines[1].baseline, lineHeight, 1.0f);
    EXPECT_NEAR(block.lines[1].baseline - block.lines[2].baseline, lineHeight, 1.0f);
    // The height is not rounded: one ascent-to-descent box, plus one line height for each of the
    // two further lines.
    EXPECT_NEAR(block.height, font->Ascent(SIZE) - font->Descent(SIZE) + 2 * lineHeight, 1e-3f);
    // The block is centred: as much room above the first ascent as below the last descent.
    float above = 250 - (block.lines[0].baseline + font->Ascent(SIZE));
    float below = (block.lines[2].baseline + font->Descent(SIZE)) - 50;
    EXPECT_NEAR(above, below, 1.5f);
    // Each line is centred on its own.
    for (size_t i = 0; i < 3; ++i) {
        float left = block.glyphs[block.lines[i].first].pen.x;
        EXPECT_NEAR(left + block.lines[i].width / 2, 300, 0.5f);
    }
    EXPECT_EQ(Layout("", TextAnchor::UPPER_LEFT).glyphs.size(), 0u);
}

TEST_F(TextLayoutTest, LongLinesBreakBetweenWordsAndLongWordsStayWhole) {
    // Just wide enough for the first three words, with one unit to spare so that float error
    // cannot force an earlier break.
    rect.width = font->MeasureText("Tap an enemy", SIZE) + 1;
    TextBlock block = Layout("Tap an enemy to  burn the ground", TextAnchor::UPPER_LEFT);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(LineText(block, 0), "Tapanenemy");
    EXPECT_EQ(LineText(block, 1), "toburnthe");
    EXPECT_EQ(LineText(block, 2), "ground");
    for (const TextLine& line : block.lines) {
        EXPECT_LE(line.width, rect.width);
        EXPECT_EQ(block.glyphs[line.first].pen.x, 100);  // the spaces at a break vanish
    }
    // The double space lies inside the line and counts towards its width, unlike spaces at a
    // break.
    EXPECT_NEAR(block.lines[1].width, font->MeasureText("to  burn the", SIZE), 1e-3f);

    rect.width = 50;
    block = Layout("Unbreakable", TextAnchor::UPPER_LEFT);
    EXPECT_EQ(block.lines.size(), 1u);
    EXPECT_GT(block.lines[0].width, rect.width);
    // Without wrapping, one line however narrow the rect.
    EXPECT_EQ(Layout("Tap an enemy", TextAnchor::UPPER_LEFT, false).lines.size(), 1u);
}

TEST_F(TextLayoutTest, ReadsCurlyApostrophesAndTrailingSpacesDoNotCount) {
    // The three bytes E2 80 99 decode to the one codepoint 0x2019, so seven bytes give five
    // glyphs.
    TextBlock block = Layout("Don\xE2\x80\x99t", TextAnchor::UPPER_LEFT);
    ASSERT_EQ(block.glyphs.size(), 5u);
    EXPECT_EQ(block.glyphs[3].codepoint, 0x2019u);
    EXPECT_TRUE(font->HasGlyph(0x2019));
    EXPECT_NEAR(block.lines[0].width, font->MeasureText("Don\xE2\x80\x99t", SIZE), 1e-3f);

    TextBlock padded = Layout("OK   ", TextAnchor::UPPER_RIGHT);
    EXPECT_NEAR(padded.lines[0].width, font->MeasureText("OK", SIZE), 1e-3f);
}

}  // namespace
}  // namespace pm
