// Named triggers: recorded, handed to handlers at once, taken up once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Follows named triggers through an Animator. SetTrigger runs the handlers before it returns and
// leaves the trigger set until ConsumeTrigger or ResetTrigger clears it. The count survives being
// consumed, and the history keeps a name even after a reset, up to a fixed length.
class AnimatorTest : public test::SceneFixture {};

TEST_F(AnimatorTest, TriggersReachHandlersAndAreConsumedOnce) {
    Animator* animator = scene.CreateObject("Ground")->AddComponent<Animator>();
    std::vector<std::string> heard;
    animator->AddTriggerHandler([&](Animator& a, const std::string& name) {
        heard.push_back(name);
        // The handler is given the animator, so it can change the state from inside SetTrigger;
        // the state is therefore already "Hidden" when the call returns.
        if (name == "HideGround") a.SetState("Hidden");
    });
    animator->SetTrigger("HideGround");
    EXPECT_EQ(heard, std::vector<std::string>{"HideGround"});
    EXPECT_EQ(animator->state(), "Hidden");
    EXPECT_TRUE(animator->IsTriggerSet("HideGround"));
    EXPECT_TRUE(animator->ConsumeTrigger("HideGround"));
    EXPECT_FALSE(animator->ConsumeTrigger("HideGround"));
    EXPECT_EQ(animator->TriggerCount("HideGround"), 1);
    EXPECT_EQ(animator->TriggerCount("Fault"), 0);

    animator->SetTrigger("Fault");
    animator->ResetTrigger("Fault");
    EXPECT_FALSE(animator->IsTriggerSet("Fault"));
    EXPECT_EQ(animator->lastTriggers().back(), "Fault");
}

TEST_F(AnimatorTest, HistoryKeepsTheLatest) {
    Animator* animator = scene.CreateObject("Spot")->AddComponent<Animator>();
    for (size_t i = 0; i < Animator::HISTORY_LENGTH + 5; ++i)
        animator->SetTrigger("t" + std::to_string(i));
    ASSERT_EQ(animator->lastTriggers().size(), Animator::HISTORY_LENGTH);
    // Of the HISTORY_LENGTH + 5 names, the five oldest, t0 to t4, have been dropped.
    EXPECT_EQ(animator->lastTriggers().front(), "t5");
    EXPECT_EQ(animator->lastTriggers().back(), "t" + std::to_string(Animator::HISTORY_LENGTH + 4));
}

}  // namespace
}  // namespace pm
