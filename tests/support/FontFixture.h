// A test with DejaVu Sans Bold loaded as `font` (skipped on a machine without the font).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/render/Font.h"

namespace pm::test {

class FontFixture : public ::testing::Test {
protected:
    static constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    void SetUp() override {
        if (!std::filesystem::exists(DEJAVU)) GTEST_SKIP() << "no DejaVu font on this machine";
        std::ifstream in(DEJAVU, std::ios::binary);
        font = Font::FromBytes(std::string(std::istreambuf_iterator<char>(in), {}), "DejaVu");
        ASSERT_TRUE(font);
    }
    std::shared_ptr<Font> font;
};

}  // namespace pm::test
