// The game's events: each standard one with its name and parameters, the caller's data beside.
#include "game/GameAnalytics.h"

#include <gtest/gtest.h>

#include "support/FakeServices.h"

namespace pm {
namespace {

// Recording is checked against one table in call order, so a new call above needs its row at the
// same place in the table. Names are compared through the class constants, while parameter keys
// such as "level_id" and "step" are partly spelled out, which pins those exact strings.
TEST(GameAnalyticsTest, StandardEventsCarryTheirNamesAndParameters) {
    test::FakeAnalytics fake;
    GameAnalytics a(fake);
    const AnalyticsData difficulty{{"difficulty", 2}};
    const AnalyticsData continueAd{{"type", "continue"}};
    a.LevelStart(4, difficulty);
    a.LevelComplete(4, difficulty);
    a.LevelFail(5, difficulty);
    // No data is passed here, so the row for this event expects an empty data map, not the
    // difficulty of the calls before.
    a.LevelQuit(6);
    // An empty placement must leave the key out altogether: this row expects type and network
    // only. AdStart below passes "rewardedVideo" and gains a third key, "placement".
    a.AdOffer("local", "", continueAd);
    a.AdStart("local", "rewardedVideo", continueAd);
    a.AdSkip("local", "", continueAd);
    a.AdComplete("local", "", continueAd);
    a.TutorialStart();
    a.TutorialStep(3);
    a.TutorialComplete();
    a.SocialShare("achievement", "twitter");
    a.CustomEvent(GameAnalytics::DAILY_BONUS, {{"type", "aim"}});

    struct Expected {
        const char* name;
        AnalyticsData params;
        AnalyticsData data;
    };
    const AnalyticsData rewarded{{GameAnalytics::AD_TYPE, GameAnalytics::REWARDED_VIDEO},
                                 {GameAnalytics::NETWORK, "local"}};
    const Expected expected[] = {
        {GameAnalytics::LEVEL_START, {{"level_id", 4}}, difficulty},
        {GameAnalytics::LEVEL_COMPLETE, {{"level_id", 4}}, difficulty},
        {GameAnalytics::LEVEL_FAIL, {{"level_id", 5}}, difficulty},
        {GameAnalytics::LEVEL_QUIT, {{"level_id", 6}}, {}},
        {GameAnalytics::AD_OFFER, rewarded, continueAd},
        {GameAnalytics::AD_START,
         {{GameAnalytics::AD_TYPE, GameAnalytics::REWARDED_VIDEO},
          {GameAnalytics::NETWORK, "local"},
          {"placement", "rewardedVideo"}},
         continueAd},
        {GameAnalytics::AD_SKIP, rewarded, continueAd},
        {GameAnalytics::AD_COMPLETE, rewarded, continueAd},
        {GameAnalytics::TUTORIAL_START, {}, {}},
        {GameAnalytics::TUTORIAL_STEP, {{"step", 3}}, {}},
        {GameAnalytics::TUTORIAL_COMPLETE, {}, {}},
        {GameAnalytics::SOCIAL_SHARE, {{"share_type", "achievement"}, {"network", "twitter"}}, {}},
        {GameAnalytics::DAILY_BONUS, {}, {{"type", "aim"}}},
    };
    // Stops the test on a count mismatch, since the loop indexes both lists and would run past the
    // end of the shorter table.
    ASSERT_EQ(fake.events.size(), std::size(expected));
    for (size_t i = 0; i < fake.events.size(); ++i) {
        EXPECT_EQ(fake.events[i].name, expected[i].name);
        EXPECT_EQ(fake.events[i].params, expected[i].params) << expected[i].name;
        EXPECT_EQ(fake.events[i].data, expected[i].data) << expected[i].name;
    }
    EXPECT_EQ(fake.Count(GameAnalytics::LEVEL_START), 1);
    EXPECT_EQ(fake.Last(GameAnalytics::TUTORIAL_STEP)->params.at("step").Get<int>(), 3);
    // A name that was not recorded gives null, so callers must check before reading through the
    // pointer.
    EXPECT_EQ(fake.Last("never"), nullptr);
}

}  // namespace
}  // namespace pm
