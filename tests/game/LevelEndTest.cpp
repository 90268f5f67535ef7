// How a level ends: the win after the last kill, leaving through the menu, the player's death
// and the continue for a rewarded video with its countdown on real time.
#include "game/LevelEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameAnalytics.h"
#include "platform/services/RewardedVideo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "spells/AreaSpellBehaviour.h"
#include "support/CharacterFixture.h"
#include "support/UiTap.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

class LevelEndTest : public test::CharacterFixture {
protected:
    ~LevelEndTest() override { Time::SetTimeScale(1); }

    // Level 1 with `enemies` enemies standing still, as if they were the level's whole waves.
    // Again in the same scene when a case asks for a fresh level.
    void Play(int enemies, int difficulty = 0) {
        foes.clear();
        if (!engine) {
            StartIn(1, difficulty);
        } else {
            engine->LoadLevelSection(1, difficulty);
            SkipIntro();
        }
        engine->soundController->playerWonClip = test::TestClip("won");
        fakes.analytics->events.clear();
        wonBefore = audio().CountPlays("won");
        level()->numberOfEnemies = enemies;
        for (int i = 0; i < enemies; ++i) foes.push_back(AddEnemy({5 + i % 3, 1 + i / 3}));
        engine->levelEnd.UpdateMonsterCount();
    }
    void KillAll() {
        for (const Ref<NPC>& n : foes)
            if (NPC* npc = n.get()) npc->ChangeHP(-1000, DamageType::SPELL);
    }
    // Kills the player and runs its death animation out (two real seconds).
    void Die() {
        player().ChangeHP(-1000, DamageType::SPELL);
        ASSERT_TRUE(StepUntil([&] { return player().deathAnimationFinished; }, 3));
    }
    GUIController& gui() { return *engine->guiController; }
    bool Shown(const Ref<CanvasGroup>& g) { return g->alpha == 1 && g->blocksRaycasts; }
    int Count(const char* event) { return fakes.analytics->Count(event); }
    int Wins() { return Count(GameAnalytics::LEVEL_COMPLETE); }
    int WonSounds() { return audio().CountPlays("won") - wonBefore; }
    void WatchVideo(AdResult result) {
        ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/0"));
        ASSERT_TRUE(fakes.rewardedVideo->Answer(result));
    }
    // The countdown's texts, one entry per change, until the player stands or `seconds` pass.
    std::vector<std::string> RunCountdown(double seconds = 5) {
        std::vector<std::string> seen;
        for (int i = 0; i < static_cast<int>(seconds / DT) && engine->levelEnd.showContinue; ++i) {
            Step();
            const std::string& t = gui().continueText->text;
            if (Shown(gui().continueAlertCanvas) && (seen.empty() || seen.back() != t))
                seen.push_back(t);
        }
        return seen;
    }

    std::vector<Ref<NPC>> foes;
    int wonBefore = 0;
};

const std::vector<std::string> FULL_COUNTDOWN{"Continue in 3...", "Continue in 2...",
                                              "Continue in 1..."};

TEST_F(LevelEndTest, TheLastKillPlaysTheWinSoundAfterASecondAndEndsTheLevelAfterThreeAndAHalf) {
    Play(2);
    EXPECT_EQ(engine->monsterCount->text, "0/2 MONSTERS");
    foes[0]->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(engine->monsterCount->text, "1/2 MONSTERS");
    EXPECT_FALSE(engine->levelEnd.IsWinPending());
    KillAll();
    EXPECT_EQ(engine->monsterCount->text, "2/2 MONSTERS");
    // Refreshing the complete counter again schedules nothing more.
    engine->levelEnd.UpdateMonsterCount();
    engine->levelEnd.UpdateMonsterCount();
    StepSeconds(0.95);
    EXPECT_EQ(WonSounds(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(WonSounds(), 1);
    StepSeconds(2.35);
    EXPECT_EQ(Wins(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(Wins(), 1);
    StepSeconds(6);
    EXPECT_EQ(WonSounds(), 1);
    EXPECT_EQ(Wins(), 1);
    EXPECT_NE(level(), nullptr);  // the level stays behind the results
    EXPECT_EQ(Count(GameAnalytics::LEVEL_QUIT), 0);
}

TEST_F(LevelEndTest, ALevelWithoutEnemiesIsNeverWon) {
    Play(0);
    EXPECT_EQ(engine->monsterCount->text, "0/0 MONSTERS");
    EXPECT_FALSE(engine->levelEnd.IsWinPending());
    StepSeconds(4);
    engine->levelEnd.FinishGame();  // the menu: this is the quit road
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(Count(GameAnalytics::LEVEL_QUIT), 1);
}

TEST_F(LevelEndTest, DyingSoonAfterTheLastKillHoldsTheResultsUntilPlayGoesOn) {
    struct Case {
        const char* what;
        bool giveUp;
    };
    for (const Case c : {Case{"continue", false}, Case{"give up", true}}) {
        SCOPED_TRACE(c.what);
        Play(1);
        KillAll();
        StepSeconds(0.5);
        Die();
        StepSeconds(10);            // paused: the delayed calls wait in game time
        EXPECT_EQ(WonSounds(), 0);  // due a second of game time after the kill
        EXPECT_EQ(Wins(), 0);
        if (c.giveUp) {
            ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/1"));
        } else {
            WatchVideo(AdResult::FINISHED);
            EXPECT_EQ(RunCountdown(), FULL_COUNTDOWN);
        }
        EXPECT_EQ(Time::timeScale(), 1.0f);
        StepSeconds(2.9);
        EXPECT_EQ(Wins(), 0);
        StepSeconds(0.2);
        EXPECT_EQ(Wins(), 1);
        EXPECT_EQ(WonSounds(), 1);
        StepSeconds(5);
        EXPECT_EQ(Wins(), 1);
    }
}

TEST_F(LevelEndTest, LeavingThroughTheMenuRightAfterTheLastKillEndsTheLevelOnce) {
    Play(1);
    KillAll();
    StepSeconds(0.2);
    engine->levelEnd.FinishGame();  // the menu's "Yes"
    EXPECT_EQ(Wins(), 1);
    // The victory sound is still due a second after the kill, and comes once.
    StepSeconds(0.7);
    EXPECT_EQ(WonSounds(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(WonSounds(), 1);
    StepSeconds(6);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(WonSounds(), 1);
    EXPECT_EQ(Count(GameAnalytics::LEVEL_QUIT) + Count(GameAnalytics::LEVEL_FAIL), 0);
    EXPECT_FALSE(engine->levelEnd.IsWinPending());
}

TEST_F(LevelEndTest, ResultsReachedFromTheMenuDuringTheDeathFallAreNotCoveredByTheDeath) {
    struct Case {
        const char* what;
        bool fallEndsFirst;  // the death alert is up before the level is left
    };
    for (const Case c : {Case{"menu during the fall", false}, Case{"menu over the alert", true}}) {
        SCOPED_TRACE(c.what);
        Play(1);
        KillAll();
        StepSeconds(0.3);
        player().ChangeHP(-1000, DamageType::SPELL);
        Step(10);  // falling: paused, no alert yet
        ASSERT_EQ(Time::timeScale(), 0.0f);
        ASSERT_FALSE(player().deathAnimationFinished);
        if (c.fallEndsFirst) {
            ASSERT_TRUE(StepUntil([&] { return player().deathAnimationFinished; }, 3));
            ASSERT_TRUE(Shown(gui().deathAlertCanvas));
        }
        fakes.analytics->events.clear();
        engine->levelEnd.FinishGame();  // the menu's "Yes": the won road
        EXPECT_EQ(Wins(), 1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        ASSERT_TRUE(StepUntil([&] { return player().deathAnimationFinished; }, 3));
        StepSeconds(4);
        // No alert and no offer over the results, and the game runs on.
        EXPECT_FALSE(Shown(gui().deathAlertCanvas));
        EXPECT_EQ(Count(GameAnalytics::AD_OFFER), 0);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(gui().IsEndGameShown());
        EXPECT_EQ(Wins(), 1);
        EXPECT_EQ(WonSounds(), 1);
        // A death on the next level is offered its continue as ever.
        Play(1);
        Die();
        EXPECT_TRUE(Shown(gui().deathAlertCanvas));
        EXPECT_EQ(Count(GameAnalytics::AD_OFFER), 1);
        ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/1"));
    }
}

TEST_F(LevelEndTest, AStaleWinNeverEndsTheNextLevel) {
    struct Case {
        const char* what;
        bool leaveFirst;  // through the menu before the next level is picked
    };
    for (const Case c : {Case{"another level loads at once", false},
                         Case{"left through the menu with a level still to finish", true}}) {
        SCOPED_TRACE(c.what);
        Play(2);
        foes[0]->ChangeHP(-1000, DamageType::SPELL);
        level()->numberOfEnemies = 1;  // that kill completes it
        engine->levelEnd.UpdateMonsterCount();
        ASSERT_TRUE(engine->levelEnd.IsWinPending());
        if (c.leaveFirst) {
            level()->numberOfEnemies = 2;  // not won after all: the quit road tears it down
            engine->levelEnd.FinishGame();
            Step();
            EXPECT_EQ(level(), nullptr);
            EXPECT_EQ(engine->player.get(), nullptr);
            engine->levelEnd.FinishGame();  // nothing left to finish: nothing happens
        }
        engine->LoadLevelSection(2, 0);
        Step();
        LevelSection* next = level();
        ASSERT_NE(next, nullptr);
        StepSeconds(5);
        EXPECT_EQ(level(), next);
        EXPECT_NE(engine->player.get(), nullptr);
        EXPECT_EQ(Wins(), 0);
        EXPECT_EQ(WonSounds(), 0);
        EXPECT_EQ(Count(GameAnalytics::LEVEL_QUIT), c.leaveFirst ? 1 : 0);
    }
}

TEST_F(LevelEndTest, LeavingThroughTheMenuReportsQuitAliveAndFailDead) {
    struct Case {
        const char* what;
        enum { ALIVE, DEATH_ALERT, COUNTDOWN } state;
        const char* event;
    };
    const Case cases[] = {
        {"alive", Case::ALIVE, GameAnalytics::LEVEL_QUIT},
        {"dead, death alert up", Case::DEATH_ALERT, GameAnalytics::LEVEL_FAIL},
        {"dead, countdown running", Case::COUNTDOWN, GameAnalytics::LEVEL_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(2, 1);
        if (c.state != Case::ALIVE) Die();
        if (c.state == Case::COUNTDOWN) {
            WatchVideo(AdResult::FINISHED);
            Step(10);
            ASSERT_TRUE(engine->levelEnd.showContinue);
        }
        fakes.analytics->events.clear();
        SceneObject* burning = scene.CreateObject("Firewall", &engine->sceneObject());
        Ref<AreaSpellBehaviour> spell(burning->AddComponent<AreaSpellBehaviour>());
        engine->levelEnd.FinishGame();
        // The level event first; the daily bonus that is due may follow.
        ASSERT_FALSE(fakes.analytics->events.empty());
        EXPECT_EQ(Count(GameAnalytics::LEVEL_QUIT) + Count(GameAnalytics::LEVEL_FAIL), 1);
        const AnalyticsEvent& e = fakes.analytics->events[0];
        ASSERT_EQ(e.name, c.event);
        EXPECT_EQ(e.params.at(GameAnalytics::LEVEL_ID), AnalyticsValue(1));
        EXPECT_EQ(e.data, (AnalyticsData{{"difficulty", 1}}));
        Step();
        EXPECT_EQ(level(), nullptr);
        EXPECT_EQ(engine->player.get(), nullptr);
        EXPECT_FALSE(spell);  // the level's burning ground goes with it
        EXPECT_TRUE(gui().IsLevelSelectorShown());
        // Leaving from the death pause leaves no pause, alert or countdown behind.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(engine->levelEnd.showContinue);
        EXPECT_FALSE(Shown(gui().deathAlertCanvas));
        EXPECT_FALSE(Shown(gui().continueAlertCanvas));
        StepSeconds(4);
        EXPECT_FALSE(Shown(gui().continueAlertCanvas));
    }
}

TEST_F(LevelEndTest, AFinishedVideoCountsDownThreeTwoOneAndThePlayerStandsWhereItFell) {
    Play(2);
    player().MoveTo({3, 2});
    StepSeconds(1);
    Die();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(gui().deathAlertCanvas));
    const AnalyticsEvent* offer = fakes.analytics->Last(GameAnalytics::AD_OFFER);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->data, (AnalyticsData{{"type", "continue"}}));
    // The menu button is out of reach while the alert, then the countdown, is up.
    EXPECT_FALSE(test::Tap(scene, "menuButton"));
    WatchVideo(AdResult::FINISHED);
    EXPECT_EQ(fakes.rewardedVideo->shown, std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(Count(GameAnalytics::AD_START), 1);
    EXPECT_EQ(Count(GameAnalytics::AD_COMPLETE), 1);
    // Each a rewarded video of the installed ad service, with no placement id of our own.
    for (const AnalyticsEvent& e : fakes.analytics->events) {
        if (e.name.rfind("ad_", 0) != 0) continue;
        EXPECT_EQ(e.params, (AnalyticsData{{GameAnalytics::AD_TYPE, GameAnalytics::REWARDED_VIDEO},
                                           {GameAnalytics::NETWORK, "fake_network"}}))
            << e.name;
    }
    const int pulses = fakes.haptics->pulses;
    Step();
    EXPECT_FALSE(test::Tap(scene, "menuButton"));
    EXPECT_EQ(RunCountdown(), FULL_COUNTDOWN);
    EXPECT_EQ(fakes.haptics->pulses, pulses + 3);
    EXPECT_FALSE(engine->levelEnd.showContinue);
    EXPECT_FALSE(Shown(gui().continueAlertCanvas));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(player().hp, player().maxHp);
    EXPECT_EQ(player().position, (GridPos{3, 2}));
    EXPECT_EQ(level()->numberOfContinues, 1);
    // Play goes on: game time runs and the player moves again.
    const float t = Time::time();
    engine->MoveRight();
    StepSeconds(1);
    EXPECT_GT(Time::time(), t + 0.9f);
    EXPECT_GT(player().position.x, 3);
    EXPECT_TRUE(test::Tap(scene, "menuButton"));
}

TEST_F(LevelEndTest, AVideoNotWatchedToTheEndOffersTheContinueAgain) {
    struct Case {
        const char* what;
        bool ready;
        AdResult result;
        bool skipEvent;
    };
    const Case cases[] = {
        {"skipped", true, AdResult::SKIPPED, true},
        {"failed", true, AdResult::FAILED, true},
        {"no video ready", false, AdResult::FAILED, false},
    };
    Play(2);
    Die();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.analytics->events.clear();
        fakes.rewardedVideo->ready = c.ready;
        ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/0"));
        if (c.ready) {
            ASSERT_TRUE(fakes.rewardedVideo->Answer(c.result));
        }
        std::vector<std::string> expected;
        if (c.ready) expected.push_back(GameAnalytics::AD_START);
        if (c.skipEvent) expected.push_back(GameAnalytics::AD_SKIP);
        expected.push_back(GameAnalytics::AD_OFFER);
        EXPECT_EQ(fakes.analytics->Names(), expected);
        EXPECT_TRUE(Shown(gui().deathAlertCanvas));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(engine->levelEnd.showContinue);
        Step(30);
        EXPECT_LE(player().hp, 0);
    }
    // The offer still works after all that.
    fakes.rewardedVideo->ready = true;
    WatchVideo(AdResult::FINISHED);
    EXPECT_EQ(RunCountdown(), FULL_COUNTDOWN);
    EXPECT_EQ(player().hp, player().maxHp);
}

TEST_F(LevelEndTest, GivingUpReturnsToTheSelectorWithTheLevelLeftBehind) {
    Play(2);
    Die();
    fakes.analytics->events.clear();
    ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/1"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(gui().IsLevelSelectorShown());
    EXPECT_NE(level(), nullptr);
    EXPECT_NE(engine->player.get(), nullptr);
    // No level event; the daily bonus, due on this fresh game, is offered.
    EXPECT_EQ(fakes.analytics->Names(), std::vector<std::string>{"daily_bonus"});
    EXPECT_TRUE(Shown(gui().selectorAlertCanvas));
}

TEST_F(LevelEndTest, AFrameGapOfOverASecondEndsTheCountdownAsIfItReachedZero) {
    struct Case {
        const char* what;
        int framesBeforeGap;  // normal frames of countdown before the long one
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"gap at once", 0, {}},
        {"gap after the 3", 10, {"Continue in 3..."}},
        {"gap after the 2", 80, {"Continue in 3...", "Continue in 2..."}},
    };
    Play(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Die();
        WatchVideo(AdResult::FINISHED);
        std::vector<std::string> seen = RunCountdown(c.framesBeforeGap * DT);
        EXPECT_EQ(seen, c.shown);
        Step(1, 1.5);  // the phone put the game away for a second and a half
        EXPECT_FALSE(engine->levelEnd.showContinue);
        EXPECT_FALSE(Shown(gui().continueAlertCanvas));
        EXPECT_EQ(player().hp, player().maxHp);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        for (const std::string& t : seen) EXPECT_NE(t, "Continue in 0...");
    }
    // A countdown cut short on its 3 still shows its 3 the next time.
    Die();
    WatchVideo(AdResult::FINISHED);
    EXPECT_EQ(RunCountdown(), FULL_COUNTDOWN);
    EXPECT_EQ(level()->numberOfContinues, 4);
}

TEST_F(LevelEndTest, FinishingTheTutorialOpensTheSelectorOverIt) {
    StartIn(0);
    engine->levelEnd.FinishTutorial();
    EXPECT_TRUE(gui().IsLevelSelectorShown());
    EXPECT_NE(level(), nullptr);
    EXPECT_EQ(fakes.analytics->Count("daily_bonus"), 1);
}

}  // namespace
}  // namespace pm
