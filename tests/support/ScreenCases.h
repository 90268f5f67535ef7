// The screens the layout and flow tests run on: a size in pixels and, where the test sets
// one, the safe area inside it (a notch, a home bar). Each case is named "WxH" in test lists.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Screen.h"

namespace pm::test {

struct ScreenCase {
    int width = 0, height = 0;
    PixelRect safe;  // empty where the test keeps the whole screen

    // The screen at this size with this safe area.
    void ApplyTo(Screen& screen) const {
        screen.SetSize(width, height);
        screen.SetSafeArea(safe);
    }
};

inline std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace pm::test
