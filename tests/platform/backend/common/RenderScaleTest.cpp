// The world's resolution under a slow GPU: long seconds drop it toward the floor, seconds with
// room bring it back, hitches are not a GPU's measure, and a GPU at its limit gets a ratio
// that settles instead of swinging.
#include "platform/backend/common/RenderScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pm {
namespace {

constexpr double BUDGET = 1.0 / 60.0;

// Feeds `seconds` of frames that each take `frame` seconds; how often the ratio changed.
int Feed(RenderScale& scale, double frame, double seconds) {
    int changes = 0;
    for (double t = 0; t < seconds; t += frame) changes += scale.AddFrame(frame) ? 1 : 0;
    return changes;
}

TEST(RenderScaleTest, FramesWithinTheBudgetKeepTheScreensOwnRatio) {
    RenderScale scale(1.0, 2.0, BUDGET);
    EXPECT_EQ(Feed(scale, BUDGET, 10), 0);
    EXPECT_EQ(scale.ratio(), 2.0);
}

TEST(RenderScaleTest, LongFramesDropTheRatioAboutAsFarAsThePixelsMustShrink) {
    RenderScale scale(1.0, 2.0, BUDGET);
    EXPECT_EQ(Feed(scale, 2 * BUDGET, 1.01), 1) << "judged once a second, not every frame";
    // Twice the budget: half the pixels, a ratio of 2 / sqrt(2), a little lower still.
    EXPECT_LT(scale.ratio(), 2.0 / std::sqrt(2.0));
    EXPECT_GT(scale.ratio(), 1.2);
    Feed(scale, 4 * BUDGET, 10);
    EXPECT_EQ(scale.ratio(), 1.0) << "never below the floor";
}

TEST(RenderScaleTest, SecondsWithRoomClimbBackToTheCeilingAndNoFurther) {
    RenderScale scale(1.0, 2.0, BUDGET);
    Feed(scale, 3 * BUDGET, 3);
    ASSERT_EQ(scale.ratio(), 1.0);
    Feed(scale, BUDGET, 1.5);
    EXPECT_EQ(scale.ratio(), 1.0) << "one good second is not yet room";
    Feed(scale, BUDGET, 30);
    EXPECT_EQ(scale.ratio(), 2.0);
}

TEST(RenderScaleTest, HitchesAndAPageThatWasAwayAreNotCounted) {
    RenderScale scale(1.0, 2.0, BUDGET);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(scale.AddFrame(RenderScale::IGNORED_FRAME));
    EXPECT_FALSE(scale.AddFrame(30.0));
    Feed(scale, BUDGET, 3);
    EXPECT_EQ(scale.ratio(), 2.0);
}

TEST(RenderScaleTest, NewBoundsKeepTheRatioInside) {
    RenderScale scale(1.0, 2.0, BUDGET);
    scale.SetBounds(1.0, 1.5);
    EXPECT_EQ(scale.ratio(), 1.5);
    scale.SetBounds(1.0, 3.0);
    EXPECT_EQ(scale.ratio(), 1.5) << "a roomier screen is climbed to, not jumped to";
    scale.SetBounds(2.0, 1.0);
    EXPECT_EQ(scale.ratio(), 1.0) << "a floor above the ceiling gives way to it";
}

// A GPU whose frame time goes with the pixels drawn: at the full ratio of 2 it runs at
// 20 fps, so the ratio that fits is about 2 * sqrt(1/3).
TEST(RenderScaleTest, AtTheGpusLimitTheRatioSettlesNearWhatFits) {
    RenderScale scale(1.0, 2.0, BUDGET);
    auto frame = [&] { return 3 * BUDGET * std::pow(scale.ratio() / 2.0, 2.0); };
    int early = 0, late = 0;
    for (int second = 0; second < 240; ++second) {
        int changes = Feed(scale, frame(), 1.0);
        (second < 60 ? early : late) += changes;
        if (second > 30) {
            EXPECT_LE(frame(), BUDGET * RenderScale::SLOW) << "second " << second;
        }
    }
    EXPECT_NEAR(scale.ratio(), 2.0 / std::sqrt(3.0), 0.15);
    // Three minutes at the limit: a few tries upward, not one every other second.
    EXPECT_LE(late, 12) << "the ratio keeps swinging (" << early << " changes in the first minute)";
}

}  // namespace
}  // namespace pm
