// The Services module, analytics values, the share sheet and the fakes.
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalHaptics.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/LocalShareSheet.h"
#include "support/FakeServices.h"

namespace pm {
namespace {

// Every slot of the module must hold a working service at all times, so installing null means
// going back to the local one.
TEST(ServicesTest, LocalImplementationsUntilOthersAreInstalledAndAfterNull) {
    Scene scene;
    Services& services = scene.Module<Services>();
    // Casting the address gives null for another type instead of throwing, so one fake left in
    // place turns the whole answer false.
    auto allLocal = [&] {
        return dynamic_cast<LocalRewardedVideo*>(&services.rewardedVideo()) &&
               dynamic_cast<LocalAnalytics*>(&services.analytics()) &&
               dynamic_cast<LocalShareSheet*>(&services.shareSheet()) &&
               dynamic_cast<LocalHaptics*>(&services.haptics());
    };
    EXPECT_TRUE(allLocal());
    auto fakes = test::FakeServices::Install(scene);
    EXPECT_EQ(&services.analytics(), fakes.analytics);
    // Asking the scene again must give the same module, with the fakes still in it.
    EXPECT_EQ(&scene.Module<Services>().haptics(), fakes.haptics);
    services.SetRewardedVideo(nullptr);
    services.SetAnalytics(nullptr);
    services.SetShareSheet(nullptr);
    services.SetHaptics(nullptr);
    EXPECT_TRUE(allLocal());
}

// A string literal is a pointer, and C++ prefers its built-in conversion to bool over building a
// std::string, so "heal" could silently become true.
TEST(AnalyticsTest, ValuesKeepTheKindTheyWereWrittenAs) {
    // A string literal must not turn into a flag, nor a count into something else.
    AnalyticsData d{
        {"text", "heal"}, {"count", size_t{3}}, {"ratio", 0.5}, {"flag", false}, {"score", -7}};
    EXPECT_EQ(d["text"].Get<std::string>(), "heal");
    EXPECT_EQ(d["count"].Get<int>(), 3);
    EXPECT_FLOAT_EQ(d["ratio"].Get<float>(), 0.5f);
    // The kind is checked rather than the value, as a 0 stored as a number could also read as
    // false.
    EXPECT_TRUE(d["flag"].Is<bool>());
    EXPECT_EQ(d["score"].Get<int>(), -7);
}

TEST(RewardedVideoTest, ScriptWordsForResults) {
    // Each result must survive the way to its word and back.
    for (AdResult r : {AdResult::FINISHED, AdResult::SKIPPED, AdResult::FAILED})
        EXPECT_EQ(ParseAdResult(AdResultName(r)), r);
    EXPECT_EQ(ParseAdResult("finished"), AdResult::FINISHED);
    // Words are matched by exact case, and an unknown or empty one gives no result rather than
    // FAILED.
    EXPECT_FALSE(ParseAdResult("FINISHED"));
    EXPECT_FALSE(ParseAdResult(""));
}

TEST(FakeRewardedVideoTest, WaitsForAnAnswerAndRefusesASecondShow) {
    test::FakeRewardedVideo video;
    std::vector<AdResult> results;
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    // The second show fails at once while the first still waits, so FAILED arrives before the
    // answer to the earlier call.
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::FAILED});
    EXPECT_EQ(video.failedShows, 1);
    EXPECT_TRUE(video.IsShowing());
    EXPECT_TRUE(video.Answer(AdResult::FINISHED));
    // An answer uses up the waiting callback, so a second one finds nobody to tell and reports
    // false.
    EXPECT_FALSE(video.Answer(AdResult::FINISHED));
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::FAILED, AdResult::FINISHED}));
    // Only the accepted show is listed; the refused one appears in failedShows alone.
    EXPECT_EQ(video.shown, std::vector<std::string>{"rewardedVideo"});
}

TEST(LocalShareSheetTest, CopiesTheTextThroughTheClipboardHook) {
    LocalShareSheet sheet;
    Log::SetEchoToStderr(false);
    {
        // With no hook set, the log is where the text ends up. The scope ends this capture before
        // the hook is tried.
        LogCapture log;
        sheet.Share("OMG! I scored 420", "", "text/html", "Select sharing app");
        EXPECT_TRUE(log.Contains("OMG! I scored 420"));
    }
    std::vector<std::string> clipboard;
    sheet.SetClipboardHook([&](const std::string& text) { clipboard.push_back(text); });
    LogCapture log;
    sheet.Share("second", "subject", "text/plain", "title");
    Log::SetEchoToStderr(true);
    EXPECT_EQ(clipboard, std::vector<std::string>{"second"});
    // Once a hook takes the text, nothing is logged any more.
    EXPECT_TRUE(log.lines().empty());
}

TEST(FakeServicesTest, GameCallsReachTheFakesThroughTheScene) {
    Scene scene;
    auto fakes = test::FakeServices::Install(scene);
    Services& services = scene.Module<Services>();
    services.haptics().LightImpact();
    services.haptics().LightImpact();
    services.shareSheet().Share("text", "", "text/html", "Select sharing app");
    services.analytics().Record({"tutorial_start", {}, {}});
    EXPECT_EQ(fakes.haptics->pulses, 2);
    ASSERT_EQ(fakes.shareSheet->shares.size(), 1u);
    EXPECT_EQ(fakes.shareSheet->shares[0].mimeType, "text/html");
    EXPECT_EQ(fakes.analytics->Names(), std::vector<std::string>{"tutorial_start"});
    // The flag is changed on the fake and read through the service, which shows both are the same
    // object.
    fakes.rewardedVideo->ready = false;
    EXPECT_FALSE(services.rewardedVideo().IsReady("rewardedVideo"));
}

}  // namespace
}  // namespace pm
