// A trail drops points as its object moves and lets them go after its time, on game time.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class TrailRendererTest : public test::SceneFixture {
protected:
    ~TrailRendererTest() override { Time::SetTimeScale(1.0f); }
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndFade) {
    SceneObject* bolt = scene.CreateObject("Bolt");
    TrailRenderer* trail = bolt->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    for (int i = 0; i < 30; ++i) {
        bolt->localPosition.x += 0.2f;
        Step();
    }
    // Only the last half second of points is left, newest last.
    ASSERT_FALSE(trail->points().empty());
    EXPECT_NEAR(static_cast<double>(trail->points().size()), 30.0, 1.0);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, bolt->localPosition.x);
    EXPECT_GE(trail->points().front().time, Time::time() - trail->time);

    Time::SetTimeScale(0.0f);  // paused: nothing fades
    StepSeconds(2.0);
    EXPECT_FALSE(trail->points().empty());
    Time::SetTimeScale(1.0f);

    trail->emitting = false;
    StepSeconds(0.6);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailRendererTest, StandingStillAddsNoPoints) {
    TrailRenderer* trail = scene.CreateObject("Still")->AddComponent<TrailRenderer>();
    trail->time = 10.0f;
    StepSeconds(1.0);
    EXPECT_EQ(trail->points().size(), 1u);
}

}  // namespace
}  // namespace pm
