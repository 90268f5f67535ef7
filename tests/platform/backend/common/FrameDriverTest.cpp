// The frame driver both windowed backends share: the step each frame gets, the frame count
// and the after-frame hook.
#include "platform/backend/common/FrameDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pm {
namespace {

struct Case {
    const char* name;
    std::vector<double> clock;  // real seconds at each Tick
    std::optional<double> fixedStep;
    std::vector<double> steps;  // the unscaled step each frame saw
};

class FrameDriverSteps : public ::testing::TestWithParam<Case> {};

TEST_P(FrameDriverSteps, EachFrameGetsItsStep) {
    const Case& c = GetParam();
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    std::vector<double> seen;
    std::vector<int> hooked;
    FrameDriver driver(loop, {std::nullopt, c.fixedStep, [&](int frame) {
                                  seen.push_back(Time::unscaledDeltaTime());
                                  hooked.push_back(frame);
                              }});
    for (double now : c.clock) EXPECT_TRUE(driver.Tick(now));
    ASSERT_EQ(seen.size(), c.steps.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], c.steps[i], 1e-6) << "frame " << i;
        EXPECT_EQ(hooked[i], static_cast<int>(i));
    }
    EXPECT_EQ(driver.framesRun(), static_cast<int>(c.clock.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FrameDriverSteps,
    ::testing::Values(
        // The first frame has nothing to measure against; later ones take the clock's gaps.
        Case{"clock", {100.0, 100.016, 100.05}, std::nullopt, {0.0, 0.016, 0.034}},
        // A replay ignores the clock, however it jumps.
        Case{"fixed", {5.0, 9.0, 9.001}, 1.0 / 60, {1.0 / 60, 1.0 / 60, 1.0 / 60}},
        // A clock that steps back (a resumed tab, a changed system clock) runs no time back.
        Case{"backwards", {10.0, 9.5, 9.516}, std::nullopt, {0.0, 0.0, 0.016}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameDriver, StopsAfterItsFrames) {
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    FrameDriver driver(loop, {2, std::nullopt, {}});
    EXPECT_TRUE(driver.Tick(0));
    EXPECT_FALSE(driver.done());
    EXPECT_TRUE(driver.Tick(0.02));
    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(driver.Tick(0.04));  // runs nothing more
    EXPECT_EQ(driver.framesRun(), 2);
    EXPECT_EQ(Time::frameCount(), 1);  // counts from 0
    EXPECT_NEAR(driver.FrameRate(0.02), 50.0, 1e-9);
}

}  // namespace
}  // namespace pm
