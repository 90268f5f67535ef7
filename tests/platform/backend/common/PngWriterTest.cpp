// Screenshots: the pixels come back as written, rows from the top; bad input is an error.
#include "platform/backend/common/PngWriter.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace pm {
namespace {

class PngWriterTest : public ::testing::Test {
protected:
    PngWriterTest() { Log::SetEchoToStderr(false); }
    ~PngWriterTest() override { Log::SetEchoToStderr(true); }
    test::TempDir dir;
};

TEST_F(PngWriterTest, WritesThePixelsAsGivenTopRowFirst) {
    // 3x2, odd width so no row padding can hide: red, green, blue over white, black, clear.
    const std::vector<uint8_t> rgba = {
        255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,  //
        255, 255, 255, 255, 0, 0,   0, 255, 10, 20, 30,  0,
    };
    std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(WritePng(path, rgba, 3, 2));
    int w = 0, h = 0, channels = 0;
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint8_t>(read, read + rgba.size()), rgba);
    stbi_image_free(read);
}

TEST_F(PngWriterTest, RefusesPixelsThatDoNotFitAndPathsThatCannotBeWritten) {
    LogCapture log;
    std::string path = (dir.path() / "shot.png").string();
    EXPECT_FALSE(WritePng(path, std::vector<uint8_t>(4 * 4 * 4 - 1), 4, 4));
    EXPECT_FALSE(WritePng(path, {}, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::string nowhere = (dir.path() / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(WritePng(nowhere, std::vector<uint8_t>(16, 255), 2, 2));
    EXPECT_EQ(log.Count(LogLevel::ERROR), 3);
    EXPECT_TRUE(log.Contains(nowhere));
}

}  // namespace
}  // namespace pm
