// The screens the layout and flow tests run on: a size in pixels and, where the test sets
// one, the safe area inside it (a notch, a home bar). Each case is named "WxH" in test lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The screens every layout is tried on: a phone upright, under a notch and above a home bar;
// the same phone sideways, the notch on the left; a desktop window; a large 16:9 screen.
// Tests that only set the size (or run the binary, which has no safe area) read width and
// height alone.
inline std::vector<ScreenCase> PhoneScreens() {
    return {ScreenCase{390, 844, {0, 34, 390, 763}}, ScreenCase{844, 390, {47, 21, 750, 369}},
            ScreenCase{1280, 720, {0, 0, 1280, 720}}, ScreenCase{2560, 1440, {0, 0, 2560, 1440}}};
}

inline std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace pm::test
