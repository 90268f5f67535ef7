// The power-up offer before a level, answered by the player and the video, and the refusals
// and clock rule of the power-ups themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Player.h"
#include "game/GameAnalytics.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/RewardedVideo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/UiTap.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

// Puts the offer on screen for a chosen level, answers it by tapping real buttons, and follows
// what comes of it: the analytics events, the loaded level, the reward alert and the number of
// power-ups owned. A fake video service supplies the answer in the first test and the on-screen
// overlay does so in the second. The last two tests leave the offer aside and check the
// inventory's own refusals: a dead player using a power-up, and a bonus asked for too early.
class PowerUpOfferTest : public test::GameFixture {
protected:
    // The time scale is static, so it goes back to 1 for the next test even when an assertion ends
    // this one early.
    ~PowerUpOfferTest() override { Time::SetTimeScale(1); }

    // On the selector, level `index` picked at difficulty 1: the offer is up.
    void Offer(int index = 2) {
        engine->guiController->ShowLevelSelector();
        // Cleared after the selector is up and before the alert, so the recorded list begins with
        // the offer's own event.
        fakes.analytics->events.clear();
        engine->inventory.ShowPowerUpAlert(index, 1);
    }
    GUIController& gui() { return *engine->guiController; }
    // A canvas counts as shown when it is fully opaque and also takes touches, so one still fading
    // in does not pass.
    bool Shown(const Ref<CanvasGroup>& g) { return g->alpha == 1 && g->blocksRaycasts; }
    // Summed over the entries, so the total grows by one whichever type is given and whether it
    // joins an old entry or makes a new one.
    int Owned() {
        int n = 0;
        for (const PowerUp& p : engine->inventory.powerUps) n += p.count;
        return n;
    }
};

TEST_F(PowerUpOfferTest, EachAnswerToTheOfferLeadsWhereItShould) {
    struct Case {
        const char* what;
        int button;  // 0 watch, 1 play without
        bool ready;
        // Empty when no video is started, so the test has nothing to answer.
        std::optional<AdResult> result;
        // Compared as a whole list, so the order counts too: after a skipped or failed video the
        // level start is recorded before the skip.
        std::vector<std::string> events;
        bool loads;     // the level loads at once
        bool rewarded;  // the picture alert offers a power-up first
    };
    const std::string OFFER = GameAnalytics::AD_OFFER, START = GameAnalytics::AD_START,
                      SKIP = GameAnalytics::AD_SKIP, DONE = GameAnalytics::AD_COMPLETE,
                      LEVEL = GameAnalytics::LEVEL_START;
    const Case cases[] = {
        {"play without", 1, true, std::nullopt, {OFFER, LEVEL}, true, false},
        {"watch, none ready", 0, false, std::nullopt, {OFFER}, false, false},
        {"watch, skipped", 0, true, AdResult::SKIPPED, {OFFER, START, LEVEL, SKIP}, true, false},
        {"watch, failed", 0, true, AdResult::FAILED, {OFFER, START, LEVEL, SKIP}, true, false},
        {"watch, finished", 0, true, AdResult::FINISHED, {OFFER, START, DONE}, false, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one running game, so the level and the power-ups carry over. Each case
        // is therefore measured against what it found, not against fixed numbers.
        const int loadedBefore = engine->currentLevelIndex();
        const int ownedBefore = Owned();
        fakes.rewardedVideo->ready = c.ready;
        Offer();
        EXPECT_TRUE(Shown(gui().powerUpAlertCanvas));
        ASSERT_TRUE(test::Tap(scene, "powerUpAlertButtonCanvas/" + std::to_string(c.button)));
        EXPECT_FALSE(Shown(gui().powerUpAlertCanvas));
        if (c.result) {
            ASSERT_TRUE(fakes.rewardedVideo->Answer(*c.result));
        }
        EXPECT_EQ(fakes.analytics->Names(), c.events);
        for (const AnalyticsEvent& e : fakes.analytics->events) {
            if (e.name == LEVEL) continue;
            EXPECT_EQ(e.data, (AnalyticsData{{"type", "power_up"}})) << e.name;
            // A rewarded video of the installed ad service, with no placement id.
            EXPECT_EQ(e.params,
                      (AnalyticsData{{GameAnalytics::AD_TYPE, GameAnalytics::REWARDED_VIDEO},
                                     {GameAnalytics::NETWORK, "fake_network"}}))
                << e.name;
        }
        EXPECT_EQ(engine->currentLevelIndex(), c.loads ? 2 : loadedBefore);
        EXPECT_EQ(gui().IsLevelSelectorShown(), !c.loads);
        EXPECT_EQ(Shown(gui().selectorAlertCanvas), c.rewarded);
        if (c.rewarded) {
            EXPECT_EQ(gui().selectorAlertTitleText->text, "Power-up Bonus");
            // The test does not fix which type is drawn, so it accepts the text of any of the
            // three.
            const std::string text = gui().selectorAlertText->text;
            EXPECT_TRUE(text == "You got a Heal power-up." ||
                        text == "You got a Damage power-up." ||
                        text == "You got an Auto-aim power-up.")
                << text;
            EXPECT_EQ(Owned(), ownedBefore);  // given on OK
            ASSERT_TRUE(test::Tap(scene, "selectorAlertButtonCanvas/0"));
            EXPECT_EQ(Owned(), ownedBefore + 1);
            EXPECT_TRUE(SaveText());
            // The level and difficulty given to the offer are kept through the video and the
            // alert, and OK loads them.
            EXPECT_EQ(engine->currentLevelIndex(), 2);
            EXPECT_EQ(engine->currentDifficulty, 1);
        } else {
            EXPECT_EQ(Owned(), ownedBefore);
        }
    }
}

TEST_F(PowerUpOfferTest, TheOfferGoesThroughTheVideoOverlayOnScreen) {
    // With the fake taken out before the start, the video plays in the overlay, which the test
    // closes by its own button.
    scene.Module<Services>().SetRewardedVideo(nullptr);
    Start();
    struct Case {
        const char* what;
        double watched;
        bool rewarded;
    };
    for (const Case c : {Case{"closed early", 2, false}, Case{"watched to the end", 5.2, true}}) {
        SCOPED_TRACE(c.what);
        Offer();
        ASSERT_TRUE(test::Tap(scene, "powerUpAlertButtonCanvas/0"));
        Step();
        EXPECT_TRUE(UIRegistry::IsShown(*scene.Module<UIRegistry>().Find("rewardedVideoCanvas")));
        // Closing after 2 s counts as a skip and after 5.2 s as watched, so the reward is earned
        // somewhere between the two.
        StepSeconds(c.watched);
        ASSERT_TRUE(test::Tap(scene, "rewardedVideoCloseButton"));
        EXPECT_EQ(Shown(gui().selectorAlertCanvas), c.rewarded);
        EXPECT_EQ(fakes.analytics->Count(GameAnalytics::AD_COMPLETE), c.rewarded ? 1 : 0);
        EXPECT_EQ(fakes.analytics->Count(GameAnalytics::AD_SKIP), c.rewarded ? 0 : 1);
        if (c.rewarded) {
            ASSERT_TRUE(test::Tap(scene, "selectorAlertButtonCanvas/0"));
        }
        // Both ways end in level 2: a skip loads it at once, a finished video after the tap on OK.
        EXPECT_EQ(engine->currentLevelIndex(), 2);
    }
}

TEST_F(PowerUpOfferTest, ADeadPlayerCannotUseAPowerUp) {
    Start();
    engine->LoadLevelSection(1, 0);
    SkipIntro();
    engine->inventory.AddPowerUp(PowerUpType::HEAL);
    engine->player->ChangeHP(-1000, DamageType::SPELL);
    // Read after the fatal hit, so any pulse from the damage is left out and the one more expected
    // below belongs to the refusal.
    const int pulses = fakes.haptics->pulses;
    engine->inventory.ConsumePowerUp(PowerUpType::HEAL);
    // A refusal costs nothing: the count stays at 1 and the level's tally at 0.
    EXPECT_EQ(Owned(), 1);
    EXPECT_LE(engine->player->hp, 0);
    EXPECT_EQ(level()->numberOfPowerUps, 0);
    EXPECT_EQ(fakes.haptics->pulses, pulses + 1);
}

TEST_F(PowerUpOfferTest, AClockSetBackGivesNoBonusUntilADayPastTheLastOne) {
    Build();
    const int64_t now = Time::LocalNowTicks() / Time::TICKS_PER_SECOND;
    const int64_t day = PowerUpInventory::BONUS_POWER_UP_INTERVAL;
    struct Case {
        const char* what;
        int64_t last;
        bool given;
    };
    // The time since the last bonus must reach a full day. A time in the future gives -3600 s and
    // is refused like any short wait, while 0 lies far more than a day back.
    const Case cases[] = {
        {"a fresh game", 0, true},
        {"last bonus in the future", now + 3600, false},
        {"a second short of a day ago", now - day + 1, false},
        {"exactly a day ago", now - day, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes down the alert of the case before, which would otherwise look like a bonus in a
        // case that expects none.
        gui().HideSelectorAlert();
        engine->inventory.lastPowerUpBonusTime = c.last;
        engine->inventory.ShowPowerUpBonusIfNeeded();
        EXPECT_EQ(Shown(gui().selectorAlertCanvas), c.given);
        // A refusal leaves the stored time as it was, even one in the future; a bonus moves it to
        // now.
        EXPECT_EQ(engine->inventory.lastPowerUpBonusTime, c.given ? now : c.last);
    }
}

}  // namespace
}  // namespace pm
