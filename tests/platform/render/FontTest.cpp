// Font metrics and glyphs for text layout, and the UTF-8 reading under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "support/FontFixture.h"

namespace pm {
namespace {

// Checks the numbers and pictures that text layout draws from a font: metrics that grow with the
// pixel size, widths summed from advances and kerning, and glyph bitmaps placed relative to the
// baseline. A separate test covers the UTF-8 decoding that turns strings into code points.
class FontTest : public test::FontFixture {};

TEST_F(FontTest, MetricsScaleWithTheSize) {
    EXPECT_GT(font->Ascent(32), 20.0f);
    EXPECT_LT(font->Descent(32), 0.0f);
    EXPECT_GE(font->LineGap(32), 0.0f);
    // Descent is negative, so subtracting it adds the depth below the baseline.
    EXPECT_FLOAT_EQ(font->LineHeight(32), font->Ascent(32) - font->Descent(32) + font->LineGap(32));
    EXPECT_NEAR(font->Ascent(64), 2 * font->Ascent(32), 1e-3f);
    EXPECT_NEAR(font->MeasureText("Level 1", 48), 1.5f * font->MeasureText("Level 1", 32), 1e-2f);
}

TEST_F(FontTest, MeasureAddsAdvancesAndKerning) {
    float expected =
        font->GlyphAdvance('A', 32) + font->Kerning('A', 'V', 32) + font->GlyphAdvance('V', 32);
    // Kerning belongs to the pair, so two glyphs bring two advances and one kerning term.
    EXPECT_FLOAT_EQ(font->MeasureText("AV", 32), expected);
    EXPECT_GT(font->MeasureText("WWW", 32), font->MeasureText("iii", 32));
    EXPECT_EQ(font->MeasureText("", 32), 0.0f);
    EXPECT_GT(font->MeasureText("€", 32), 0.0f);
}

TEST_F(FontTest, GlyphPicturesSitOnTheBaseline) {
    GlyphBitmap a = font->RasterizeGlyph('A', 32);
    ASSERT_GT(a.width, 0);
    ASSERT_GT(a.height, 0);
    EXPECT_EQ(a.alpha.size(), static_cast<size_t>(a.width * a.height));
    EXPECT_GT(a.yOffset, 15);  // the top of a capital is well above the baseline
    EXPECT_LE(a.yOffset, static_cast<int>(font->Ascent(32)) + 1);
    int covered = 0;
    // The comparison adds 1 for each pixel that is more than half opaque.
    for (uint8_t v : a.alpha) covered += v > 128;
    EXPECT_GT(covered, 20);

    GlyphBitmap g = font->RasterizeGlyph('g', 32);
    // yOffset is the height of the bitmap's top edge above the baseline, so taking off the height
    // gives its bottom edge.
    EXPECT_LT(g.yOffset - g.height, 0);  // a descender reaches below the baseline

    GlyphBitmap space = font->RasterizeGlyph(' ', 32);
    // A space has no pixels to draw but still moves the pen.
    EXPECT_TRUE(space.alpha.empty());
    EXPECT_GT(font->GlyphAdvance(' ', 32), 0.0f);
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_FALSE(font->HasGlyph(0x10FFFD));
}

TEST(FontUtf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // Decoding resumes right after a bad lead byte: E2 needs a continuation, 28 is not one, so E2
    // is replaced, 28 is read afresh as '(' and the stray A1 is replaced too. The "\xFF" literal
    // is split from "a" because a hex escape would otherwise take in the 'a' as another digit.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                     // é
        {"\xE2\x82\xAC", {0x20AC}},               // €
        {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},    // emoji
        {"\xC3", {0xFFFD}},                       // cut short
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace pm
