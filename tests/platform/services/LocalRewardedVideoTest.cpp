// The local rewarded video: a countdown on real time and a close button.
#include "platform/services/LocalRewardedVideo.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/SceneFixture.h"

namespace pm {
namespace {

class LocalRewardedVideoTest : public test::SceneFixture {
protected:
    // The time scale is global and outlives the fixture, so a test that pauses the game must not
    // leave it paused for the next.
    ~LocalRewardedVideoTest() override { Time::SetTimeScale(1); }

    // Each result is appended, not stored over the last, so a callback that ran twice would show
    // up as a second entry.
    void ShowVideo() {
        video.Show("rewardedVideo", [this](AdResult r) { results.push_back(r); });
    }

    LocalRewardedVideo video{3};
    std::vector<AdResult> results;
};

TEST_F(LocalRewardedVideoTest, CloseReportsFinishedOnlyAfterTheRealTimeCountdown) {
    struct Case {
        const char* what;
        double secondsShown;
        AdResult expected;
    };
    // The boundary is tested from both sides: one frame short of 3 seconds still counts as
    // skipped, exactly 3 counts as finished.
    const Case cases[] = {
        {"closed at once", 0, AdResult::SKIPPED},
        {"closed a frame early", 3 - DT, AdResult::SKIPPED},
        {"closed when the countdown is done", 3, AdResult::FINISHED},
        {"closed long after", 10, AdResult::FINISHED},
    };
    // The game is paused behind the video, as after the player's death.
    Time::SetTimeScale(0);
    // One video object serves all the cases, so each pass also shows that Close left it ready to
    // start again from the full 3 seconds.
    for (const Case& c : cases) {
        results.clear();
        ShowVideo();
        ASSERT_TRUE(video.visible()) << c.what;
        EXPECT_FLOAT_EQ(video.secondsLeft(), 3.0f) << c.what;
        StepSeconds(c.secondsShown);
        EXPECT_EQ(video.countdownDone(), c.expected == AdResult::FINISHED) << c.what;
        video.Close();
        EXPECT_EQ(results, std::vector<AdResult>{c.expected}) << c.what;
        EXPECT_FALSE(video.visible()) << c.what;
        // Closing clears the time left even when the countdown had not run out.
        EXPECT_FLOAT_EQ(video.secondsLeft(), 0.0f) << c.what;
    }
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);  // none of it was game time
}

TEST_F(LocalRewardedVideoTest, CountdownShowsTheRealSecondsLeft) {
    Time::SetTimeScale(0);
    ShowVideo();
    EXPECT_EQ(video.placement(), "rewardedVideo");
    StepSeconds(1);
    // The countdown goes 3 - 1 = 2, then 2 - 1.5 = 0.5. The tolerance absorbs the rounding of many
    // added frame times.
    EXPECT_NEAR(video.secondsLeft(), 2.0f, 1e-3);
    StepSeconds(1.5);
    EXPECT_NEAR(video.secondsLeft(), 0.5f, 1e-3);
    EXPECT_TRUE(results.empty());  // nothing reports until the overlay is closed
}

TEST_F(LocalRewardedVideoTest, ASecondShowFailsAtOnceAndLeavesTheFirstOnScreen) {
    ShowVideo();
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    std::optional<AdResult> second;
    video.Show("rewardedVideo", [&](AdResult r) { second = r; });
    // The refusal is reported from inside Show, before any frame has run.
    EXPECT_EQ(second, AdResult::FAILED);
    EXPECT_TRUE(video.visible());
    EXPECT_TRUE(results.empty());
    StepSeconds(3);
    video.Close();
    // The refused call replaced neither the first callback nor its countdown: 3 seconds after the
    // first show, that one still finishes.
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::FINISHED});
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
}

TEST_F(LocalRewardedVideoTest, ScriptedAnswersEndTheVideoWithTheirResult) {
    for (AdResult r : {AdResult::FINISHED, AdResult::SKIPPED, AdResult::FAILED}) {
        results.clear();
        // With nothing to answer no callback may run; a stray one would leave two entries in the
        // results below.
        EXPECT_FALSE(video.Answer(r));  // nothing on screen
        ShowVideo();
        EXPECT_TRUE(video.Answer(r));
        EXPECT_EQ(results, std::vector<AdResult>{r});
        EXPECT_FALSE(video.visible());
    }
}

TEST_F(LocalRewardedVideoTest, TheResultMayShowTheNextVideo) {
    // A skipped continue offers the video again; the overlay must already be free for it.
    int shows = 0;
    // The lambda passes itself on to the next Show, so it needs a named std::function type; auto
    // cannot be used inside its own initialiser.
    std::function<void(AdResult)> again = [&](AdResult r) {
        results.push_back(r);
        if (++shows < 2) video.Show("rewardedVideo", again);
    };
    video.Show("rewardedVideo", again);
    // The callback calls Show while Close is still running. Close must therefore free the overlay
    // before it reports, or the nested Show would be refused with FAILED. The first close brings
    // shows to 1 and opens the video again; the second brings it to 2 and ends the chain.
    video.Close();
    EXPECT_TRUE(video.visible());
    video.Close();
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::SKIPPED, AdResult::SKIPPED}));
    EXPECT_FALSE(video.visible());
}

TEST_F(LocalRewardedVideoTest, OverlayHookHearsEveryShowAndHide) {
    std::vector<bool> seen;
    // The hook reads the state from the video itself, so visible() must already have changed when
    // the hook is called.
    video.SetOverlayHook([&](const LocalRewardedVideo& v) { seen.push_back(v.visible()); });
    ShowVideo();
    video.Close();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace pm
