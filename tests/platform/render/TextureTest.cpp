// Pictures in memory: decoding, pixel access at the edges.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace pm {
namespace {

TEST(TextureTest, FilledPictureAndClampedReads) {
    Texture t(3, 2, {0, 0.5f, 1, 1});
    // 24 is 3 x 2 pixels of 4 bytes each, so a channel holds one byte. That is why 0.5 reads back
    // a little off: as 127/255 or 128/255 it misses by about 0.002, within the 0.003 allowed.
    EXPECT_EQ(t.pixels().size(), 24u);
    EXPECT_NEAR(t.GetPixel(2, 1).g, 0.5f, 0.003f);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(5, 5, {0, 1, 0, 1});                        // outside: ignored
    EXPECT_EQ(t.GetPixel(-4, -4), glm::vec4(1, 0, 0, 1));  // clamped to the corner
    EXPECT_EQ(t.GetPixel(9, 9), t.GetPixel(2, 1));

    // Sizes below one are raised to one.
    Texture empty(0, -1);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 1);
}

TEST(TextureTest, UndecodableBytesGiveNothing) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    EXPECT_EQ(Texture::Decode("", "Textures/empty"), nullptr);
    // These eight bytes are the complete PNG signature with no chunk after it.
    EXPECT_EQ(Texture::Decode("\x89PNG\r\n\x1a\n", "Textures/header"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Textures/empty"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Textures/header"));
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace pm
