// CPU mipmaps: each level half the size as GL counts it, each texel the mean of those under it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/gl/Mipmaps.h"

namespace pm {
namespace {

struct HalveCase {
    int width, height;
    std::vector<uint8_t> red;  // one channel per texel, the others follow it
    int outWidth, outHeight;
    std::vector<uint8_t> expectedRed;
};

class MipmapsTest : public ::testing::TestWithParam<HalveCase> {};

TEST_P(MipmapsTest, HalvesAsGlSizesLevels) {
    const HalveCase& c = GetParam();
    std::vector<uint8_t> pixels;
    for (uint8_t r : c.red) pixels.insert(pixels.end(), {r, r, 0, 255});
    int w = 0, h = 0;
    std::vector<uint8_t> out = Mipmaps::HalveRgba(pixels.data(), c.width, c.height, w, h);
    EXPECT_EQ(w, c.outWidth);
    EXPECT_EQ(h, c.outHeight);
    ASSERT_EQ(out.size(), static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < c.expectedRed.size(); ++i) {
        EXPECT_EQ(out[i * 4], c.expectedRed[i]) << "texel " << i;
        EXPECT_EQ(out[i * 4 + 1], c.expectedRed[i]) << "texel " << i;
        EXPECT_EQ(out[i * 4 + 2], 0) << "texel " << i;
        EXPECT_EQ(out[i * 4 + 3], 255) << "texel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipmapsTest,
                         ::testing::Values(
                             // 2 x 2 to one texel: the rounded mean.
                             HalveCase{2, 2, {0, 255, 255, 255}, 1, 1, {191}},
                             // 4 x 2: each half on its own.
                             HalveCase{4, 2, {0, 0, 200, 200, 0, 0, 200, 200}, 2, 1, {0, 200}},
                             // 3 x 1: sizes round down and the odd last column is left out.
                             HalveCase{3, 1, {100, 100, 40}, 1, 1, {100}},
                             // 1 x 4: a side of 1 stays 1.
                             HalveCase{1, 4, {10, 20, 30, 50}, 1, 2, {15, 40}},
                             // 1 x 1 is the last level and halves to itself.
                             HalveCase{1, 1, {77}, 1, 1, {77}}));

}  // namespace
}  // namespace pm
