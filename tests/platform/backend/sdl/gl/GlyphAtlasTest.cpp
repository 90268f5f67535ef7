// Glyph atlases: each glyph rasterised once into its own padded spot, the picture growing
// when full and refusing (with one warning) past its limit.
#include <gtest/gtest.h>

#include "platform/backend/sdl/gl/GlyphAtlas.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "support/FontFixture.h"

namespace pm {
namespace {

// Checks the atlas against pictures the font rasterises on its own, so placement and copying are
// judged texel by texel. Each case builds its own atlas at one pixel size, asks for glyphs and
// then reads the texels at the spot the returned entry names, one byte per texel, row by row. The
// revision stands for the picture's contents: a request that packs nothing must leave it alone.
// Entries are compared by address too, since a repeated request must hand back the very same one.
class GlyphAtlasTest : public test::FontFixture {};

TEST_F(GlyphAtlasTest, HoldsEachGlyphsPictureOnceInItsOwnPaddedSpot) {
    GlyphAtlas atlas(font, 24);
    std::string letters = "ABCabc0123?!Wg";
    for (char c : letters) {
        SCOPED_TRACE(c);
        const GlyphAtlas::Glyph& g = atlas.Get(static_cast<uint32_t>(c));
        GlyphBitmap bitmap = font->RasterizeGlyph(static_cast<uint32_t>(c), 24);
        ASSERT_EQ(g.width, bitmap.width);
        ASSERT_EQ(g.height, bitmap.height);
        EXPECT_EQ(g.xOffset, bitmap.xOffset);
        EXPECT_EQ(g.yOffset, bitmap.yOffset);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                ASSERT_EQ(atlas.pixels()[(g.y + y) * atlas.width() + g.x + x],
                          bitmap.alpha[y * bitmap.width + x]);
    }
    // No two spots (with their padding) overlap.
    for (size_t i = 0; i < letters.size(); ++i) {
        for (size_t j = i + 1; j < letters.size(); ++j) {
            const auto& a = atlas.Get(static_cast<uint32_t>(letters[i]));
            const auto& b = atlas.Get(static_cast<uint32_t>(letters[j]));
            // Padding counts on both sides, so two pictures need twice PADDING between them along
            // at least one axis. Being clear on one of the four sides is enough.
            bool apart = a.x + a.width + GlyphAtlas::PADDING <= b.x - GlyphAtlas::PADDING ||
                         b.x + b.width + GlyphAtlas::PADDING <= a.x - GlyphAtlas::PADDING ||
                         a.y + a.height + GlyphAtlas::PADDING <= b.y - GlyphAtlas::PADDING ||
                         b.y + b.height + GlyphAtlas::PADDING <= a.y - GlyphAtlas::PADDING;
            EXPECT_TRUE(apart) << letters[i] << " and " << letters[j];
        }
    }
    // Asking again changes nothing.
    uint64_t revision = atlas.revision();
    const GlyphAtlas::Glyph& first = atlas.Get('A');
    EXPECT_EQ(&atlas.Get('A'), &first);
    EXPECT_EQ(atlas.revision(), revision);
    // A space has no picture but keeps its place in the table.
    EXPECT_EQ(atlas.Get(' ').width, 0);
    EXPECT_EQ(atlas.revision(), revision);

    glm::vec4 uv = atlas.UvRect(first);
    // The rectangle holds edges, not a size: x is the left edge and w the bottom one. Height is
    // read from the atlas because it can grow, which changes the divisor for v.
    EXPECT_FLOAT_EQ(uv.x, first.x / 512.0f);
    EXPECT_FLOAT_EQ(uv.w, (first.y + first.height) / static_cast<float>(atlas.height()));
}

TEST_F(GlyphAtlasTest, AnOutlineIsTheFourDiagonalCopiesOfItsGlyphInOnePicture) {
    GlyphAtlas atlas(font, 30);
    for (glm::ivec2 d : {glm::ivec2(2, 3), glm::ivec2(1, 1), glm::ivec2(0, 0)}) {
        SCOPED_TRACE(d.x * 10 + d.y);
        // Taken by value, so these numbers stay as they were whatever packing the outline does to
        // the table.
        const GlyphAtlas::Glyph g = atlas.Get('W');
        const GlyphAtlas::Glyph& ring = atlas.GetOutline('W', d);
        ASSERT_EQ(ring.width, g.width + 2 * d.x);
        ASSERT_EQ(ring.height, g.height + 2 * d.y);
        // Placed from the same pen: up and left by the distance.
        EXPECT_EQ(ring.xOffset, g.xOffset - d.x);
        EXPECT_EQ(ring.yOffset, g.yOffset + d.y);
        // Texels outside the glyph count as uncovered. The shifted copies reach past its edges,
        // and without the check the lookup would read whatever lies beside it in the atlas.
        auto glyph = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0.0f;
            return atlas.pixels()[(g.y + y) * atlas.width() + g.x + x] / 255.0f;
        };
        for (int y = 0; y < ring.height; ++y)
            for (int x = 0; x < ring.width; ++x) {
                // Drawn one by one, each copy lets through what it does not cover.
                float through = 1;
                // Undoes each copy's shift to find the glyph texel under this ring texel. With d =
                // (2, 3) the copy (-1, -1) reads (x, y) and the copy (1, 1) reads (x - 4, y - 6).
                // Two copies covering half each let 0.25 through, so the ring holds 0.75 there.
                for (glm::ivec2 o :
                     {glm::ivec2(-1, -1), glm::ivec2(1, -1), glm::ivec2(-1, 1), glm::ivec2(1, 1)})
                    through *= 1 - glyph(x - d.x - o.x * d.x, y - d.y - o.y * d.y);
                const float got =
                    atlas.pixels()[(ring.y + y) * atlas.width() + ring.x + x] / 255.0f;
                // One step of a byte is allowed, as the atlas stores coverage in 256 levels.
                ASSERT_NEAR(got, 1 - through, 1.0f / 255) << x << "," << y;
            }
        // Kept: asking again packs nothing new.
        const uint64_t revision = atlas.revision();
        // The four diagonals are the same set for d and -d, so both must find one kept entry.
        EXPECT_EQ(&atlas.GetOutline('W', -d), &ring);
        EXPECT_EQ(atlas.revision(), revision);
    }
    EXPECT_EQ(atlas.GetOutline(' ', {2, 2}).width, 0);
}

TEST_F(GlyphAtlasTest, GrowsTallerWhenFullKeepingWhatItHasAndStopsAtItsLimit) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    GlyphAtlas atlas(font, 120);
    const GlyphAtlas::Glyph first = atlas.Get('W');
    GlyphBitmap w = font->RasterizeGlyph('W', 120);
    int height = atlas.height();
    bool grew = false, refused = false;
    // Ends at the first refusal, so just one glyph is turned away. Codes 'A' to 'Y' are used as
    // they are; from 'Z' on, 0x400 is added, so 'Z' (0x5A) becomes 0x45A.
    for (uint32_t c = 'A'; c < 'A' + 400 && !refused; ++c) {
        const GlyphAtlas::Glyph& g = atlas.Get(c >= 'Z' ? 0x400 + c : c);  // Latin, then Cyrillic
        grew = grew || atlas.height() > height;
        refused = !g.fits;
    }
    // Restored before the checks, since a failing ASSERT below returns at once and would leave the
    // echo off for later tests.
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(grew);
    EXPECT_TRUE(refused);
    EXPECT_LE(atlas.height(), GlyphAtlas::MAX_HEIGHT);
    // Growing added rows below; the first glyph's texels stayed put.
    const GlyphAtlas::Glyph& again = atlas.Get('W');
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            ASSERT_EQ(atlas.pixels()[(first.y + y) * atlas.width() + first.x + x],
                      w.alpha[y * w.width + x]);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1);
    EXPECT_TRUE(log.Contains("is full"));
}

}  // namespace
}  // namespace pm
