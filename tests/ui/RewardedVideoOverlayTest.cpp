// The local rewarded video as the player sees it: a full-screen overlay that counts down on
// real time, plays its promotion, and reports skipped or finished through its close button.
#include "ui/RewardedVideoOverlay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/StateDump.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/UiTap.h"

namespace pm {
namespace {

// Plays the local rewarded video through real frames and checks its text, its dumped state and the
// results it reports. The constructor sets the service before Start and then looks up the overlay;
// ShowVideo passes a callback that appends to `results` and steps one frame so the overlay can
// come up. From there a test moves time on with StepSeconds, and may end the video by a tap on the
// close button or by Answer.
class RewardedVideoOverlayTest : public test::GameFixture {
protected:
    RewardedVideoOverlayTest() {
        scene.Module<Services>().SetRewardedVideo(nullptr);  // the real local video
        Start();
        overlay = scene.FindObjectOfType<RewardedVideoOverlay>();
    }
    // Runs even when an ASSERT leaves a test early, so the zero scale of the countdown test does
    // not carry over into the next one.
    ~RewardedVideoOverlayTest() override { Time::SetTimeScale(1); }

    void ShowVideo() {
        scene.Module<Services>().rewardedVideo().Show("rewardedVideo",
                                                      [this](AdResult r) { results.push_back(r); });
        Step();
    }
    bool Visible(const std::string& name) {
        return UIRegistry::IsShown(*scene.Module<UIRegistry>().Find(name));
    }
    std::string SecondsText() { return overlay->rewardedVideoText->text; }
    nlohmann::json Dump() { return nlohmann::json::parse(DumpState(scene, 0)); }

    RewardedVideoOverlay* overlay = nullptr;
    std::vector<AdResult> results;
};

TEST_F(RewardedVideoOverlayTest, CountsDownTheWholeSecondsLeftWhileTheGameIsPaused) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(Visible("rewardedVideoCanvas"));
    EXPECT_TRUE(Dump()["rewardedVideo"].is_null());
    Time::SetTimeScale(0);  // as after the player's death
    const float gameTime = Time::time();
    ShowVideo();
    EXPECT_TRUE(Visible("rewardedVideoCanvas"));
    EXPECT_TRUE(Visible("rewardedVideoCloseButton"));
    EXPECT_EQ(SecondsText(), "Reward in 5");
    EXPECT_EQ(Dump()["rewardedVideo"],
              (nlohmann::json{{"placement", "rewardedVideo"}, {"secondsLeft", 5}}));
    // Whole seconds are rounded up: after 1.5 of the 5 seconds 3.5 remain, shown as 4. Another 3.5
    // completes the 5, where the count is 0 and the text changes.
    StepSeconds(1.5);
    EXPECT_EQ(SecondsText(), "Reward in 4");
    EXPECT_EQ(Dump()["rewardedVideo"]["secondsLeft"], 4);
    StepSeconds(3.5);
    EXPECT_EQ(SecondsText(), "Reward earned!");
    EXPECT_EQ(Dump()["rewardedVideo"]["secondsLeft"], 0);
    EXPECT_TRUE(results.empty());  // it waits for the close button
    EXPECT_EQ(Time::time(), gameTime);
}

TEST_F(RewardedVideoOverlayTest, TheCloseButtonReportsSkippedEarlyAndFinishedAtTheEnd) {
    struct Case {
        const char* what;
        double watched;
        AdResult result;
    };
    const Case cases[] = {
        {"closed at once", 0, AdResult::SKIPPED},
        {"closed with a second left", 4, AdResult::SKIPPED},
        {"closed when earned", 5.1, AdResult::FINISHED},
    };
    for (const Case& c : cases) {
        // The callback appends, so each case starts from an empty list; comparing the whole list
        // then also catches a result reported twice.
        results.clear();
        ShowVideo();
        StepSeconds(c.watched);
        ASSERT_TRUE(test::Tap(scene, "rewardedVideoCloseButton")) << c.what;
        EXPECT_EQ(results, std::vector<AdResult>{c.result}) << c.what;
        Step();
        EXPECT_FALSE(Visible("rewardedVideoCanvas")) << c.what;
        EXPECT_TRUE(Dump()["rewardedVideo"].is_null()) << c.what;
    }
}

TEST_F(RewardedVideoOverlayTest, ItCoversTheGameSoNothingBeneathCanBeTapped) {
    engine->LoadLevelSection(1, 0);
    SkipIntro();
    // Without this first tap, the failed taps below would prove nothing about the video: the
    // button might never have been reachable.
    ASSERT_TRUE(test::Tap(scene, "powerUpsPanel/0"));  // reachable before the video
    ShowVideo();
    // (The menu button's corner is where the close button sits, so that tap closes the video.)
    for (const char* beneath : {"powerUpsPanel/0", "spellButton1", "menuButton"})
        EXPECT_FALSE(test::Tap(scene, beneath)) << beneath;
}

TEST_F(RewardedVideoOverlayTest, ThePromotionMovesAndStartsOverWithEveryShow) {
    ShowVideo();
    EXPECT_STREQ(overlay->rewardedVideoCaptionText->text.c_str(),
                 RewardedVideoOverlay::CaptionAt(0));
    const glm::vec2 start = RectTransform::Of(*overlay->hero).anchoredPosition;
    // The steps add up to 0.5, 1.5 and 2.3 scene durations: inside the first scene, inside the
    // second, and 30% into the third, when the first star has full size and the third is still
    // smaller.
    StepSeconds(RewardedVideoOverlay::SCENE_DURATION * 0.5);
    EXPECT_NE(RectTransform::Of(*overlay->hero).anchoredPosition, start);
    StepSeconds(RewardedVideoOverlay::SCENE_DURATION);
    EXPECT_STRNE(overlay->rewardedVideoCaptionText->text.c_str(),
                 RewardedVideoOverlay::CaptionAt(0));
    // The third scene: the stars pop in one after another.
    StepSeconds(RewardedVideoOverlay::SCENE_DURATION * 0.8);
    SceneObject* stars = overlay->stars.get();
    EXPECT_EQ(stars->child(0)->localScale.x, 1.0f);
    EXPECT_LT(stars->child(2)->localScale.x, stars->child(0)->localScale.x);
    // Answer ends the video without a tap. The next show must begin again at the first caption and
    // the full count, not go on from the third scene.
    scene.Module<Services>().rewardedVideo().Answer(AdResult::SKIPPED);
    Step();
    ShowVideo();
    EXPECT_STREQ(overlay->rewardedVideoCaptionText->text.c_str(),
                 RewardedVideoOverlay::CaptionAt(0));
    EXPECT_EQ(SecondsText(), "Reward in 5");
}

}  // namespace
}  // namespace pm
