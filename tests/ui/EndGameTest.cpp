// The results panel: what ShowEndGame stores and reports, the reveal's stars, fades, counters
// and ticks on game time, a second result restarting it, and the OK and share buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameAnalytics.h"
#include "game/ids/TextureIds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/GUIController.h"
#include "ui/LevelSelectorButton.h"

namespace pm {
namespace {

constexpr const char* SCORE_CLIP = "Sounds/UI/score";

class EndGameTest : public test::GameFixture {
protected:
    EndGameTest() {
        WriteSave(
            R"({"levelStates":[],"powerUps":[],"lastPowerUpBonusTime":)" +
            std::to_string(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0) / Time::TICKS_PER_SECOND) +
            "}");
        Start();
    }
    GUIController& gui() { return *engine->guiController; }
    // Level 4 of the packaged list, with its waves replaced by 10 enemies 3 s apart.
    LevelConfigModel Level4() {
        LevelConfigModel m = Config::Instance()->GetLevelConfigModels()[4];
        LevelEnemyConfigModel e;
        e.count = 10;
        m.enemies = {e};
        m.spawnInterval = 3;
        return m;
    }
    float Alpha(SceneObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }
    float Alpha(const Ref<Text>& t) { return Alpha(t->sceneObject()); }
    float Alpha(const Ref<Button>& b) { return Alpha(b->sceneObject()); }
    SceneObject& Star(int k) { return *gui().ratingCanvas->child(k); }
    RecordingAudioDevice& audio() { return *scene.Module<Audio>().recording(); }
    // Runs frames until the reveal has advanced `seconds` since the panel was shown.
    void RevealTo(float seconds) {
        while (gui().endGameFigures().progress < seconds - 1e-4f) Step();
    }
};

TEST_F(EndGameTest, ShowEndGameStoresReportsAndShowsTheResult) {
    engine->currentDifficulty = 1;
    gui().ShowEndGame(Level4(), 40, 0.6f, 0, 0, 300);
    EXPECT_TRUE(gui().IsEndGameShown());
    GUIController::EndGameFigures f = gui().endGameFigures();
    EXPECT_EQ(f.stars, 2);
    EXPECT_EQ(f.totalScore, 450);
    EXPECT_EQ(f.bestScore, 300);
    EXPECT_FLOAT_EQ(f.timeScore, 750);
    EXPECT_EQ(f.accuracyPercentage, 60);

    std::optional<Level> stored = engine->progress.GetLevel(4, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stars, 2);
    EXPECT_EQ(stored->score, 450);
    auto save = nlohmann::json::parse(*SaveText());
    EXPECT_EQ(save["levelStates"][0]["score"], 450);

    const AnalyticsEvent* e = fakes.analytics->Last(GameAnalytics::LEVEL_COMPLETE);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->params.at(GameAnalytics::LEVEL_ID), AnalyticsValue(4));
    EXPECT_EQ(e->data.at("difficulty"), AnalyticsValue(1));
    EXPECT_EQ(e->data.at("score"), AnalyticsValue(450));
    EXPECT_EQ(e->data.at("best_score"), AnalyticsValue(300));
    EXPECT_EQ(e->data.at("stars"), AnalyticsValue(2));

    EXPECT_EQ(gui().levelRatingText->text, "Next star at:\n80% Accuracy, 1000 Time");
    const std::string filled = TextureIds::STAR_FILLED;
    const std::string empty = TextureIds::STAR_EMPTY;
    EXPECT_EQ(Star(0).GetComponent<Image>()->sprite, filled);
    EXPECT_EQ(Star(1).GetComponent<Image>()->sprite, filled);
    EXPECT_EQ(Star(2).GetComponent<Image>()->sprite, empty);
    // Everything starts transparent, the values at their starting texts.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Alpha(Star(k)), 0);
    EXPECT_EQ(Alpha(gui().levelTotalScoreText), 0);
    EXPECT_EQ(Alpha(gui().levelOKButton), 0);
    EXPECT_EQ(gui().levelPowerUpsText->text, "0%");
    EXPECT_EQ(gui().levelTimeText->text, "0");
}

TEST_F(EndGameTest, ANewRecordStillShowsTheOldBestWhileTheStoreKeepsTheNew) {
    engine->SetLevel(4, 0, 1, 200);
    gui().ShowEndGame(Level4(), 30, 0.81f, 0, 0, 200);
    RevealTo(5.3f);
    EXPECT_EQ(gui().levelBestScoreText->text, "200");
    EXPECT_EQ(gui().levelTotalScoreText->text, "810");
    EXPECT_EQ(gui().levelRatingText->text, "Nice job!");
    EXPECT_EQ(engine->progress.GetLevel(4, 0)->score, 810);
    EXPECT_EQ(engine->progress.GetLevel(4, 0)->stars, 3);
}

// The card is headed by the level's name from the start; "New best!" comes once the total
// has counted up, and only for a total above the best stored before; the time's caption
// fades in with the time line. The stored figures are those of any result.
TEST_F(EndGameTest, TheCardNamesTheLevelAndMarksANewBestOnceCounted) {
    struct Case {
        int best;
        bool newBest;
    };
    // Level 4 in 30 s at 81 %: a total of 810.
    for (const Case c : {Case{0, true}, Case{809, true}, Case{810, false}, Case{2000, false}}) {
        SCOPED_TRACE(c.best);
        gui().ShowEndGame(Level4(), 30, 0.81f, 0, 0, c.best);
        EXPECT_EQ(gui().levelNameText->text, Level4().name);
        EXPECT_EQ(Alpha(gui().levelNameText), 1);
        EXPECT_EQ(Alpha(gui().levelNewBestText), 0);
        EXPECT_EQ(Alpha(gui().levelTimeCaptionText), 0);
        RevealTo(2.3f);
        EXPECT_EQ(Alpha(gui().levelTimeCaptionText), Alpha(gui().levelTimeLabelText));
        EXPECT_GT(Alpha(gui().levelTimeCaptionText), 0);
        RevealTo(4.4f);
        EXPECT_EQ(Alpha(gui().levelNewBestText), 0);  // the total is still counting
        RevealTo(5.1f);
        EXPECT_EQ(Alpha(gui().levelNewBestText), c.newBest ? 1 : 0);
        EXPECT_EQ(gui().levelNewBestText->text, "New best!");
        EXPECT_EQ(gui().levelTimeCaptionText->text, "time bonus");
        EXPECT_EQ(gui().levelBestScoreText->text, std::to_string(c.best));
        EXPECT_EQ(gui().endGameFigures().bestScore, c.best);
    }
}

TEST_F(EndGameTest, StarsStartOneAfterAnotherEachWithOneScoreSound) {
    gui().ShowEndGame(Level4(), 40, 0.6f, 0, 0, 0);  // two filled, one empty
    const float shown = Time::time();
    RevealTo(2.0f);  // before the ticking starts
    std::vector<RecordingAudioDevice::PlayRecord> plays = audio().PlaysOf(SCORE_CLIP);
    ASSERT_EQ(plays.size(), 3u);
    const float frame = static_cast<float>(DT);
    const float starts[] = {0.0f, 0.3f, 0.6f};
    for (int k = 0; k < 3; ++k) {
        // A star sounds on the first frame its ramp is past its start.
        EXPECT_GE(plays[k].time - shown, starts[k] - 1e-4f) << k;
        EXPECT_LE(plays[k].time - shown, starts[k] + 2.5f * frame) << k;
    }
    // Half-way through its fade a star is half opaque and a quarter larger than its size.
    gui().ShowEndGame(Level4(), 40, 0.6f, 0, 0, 0);
    RevealTo(0.6f);
    Step();  // the frame that reads P = 0.6
    EXPECT_NEAR(Alpha(Star(1)), 0.5f, 0.03f);
    EXPECT_NEAR(Star(1).localScale.x, 1.25f, 0.02f);
    EXPECT_NEAR(Alpha(Star(0)), 1, 1e-3f);
    EXPECT_NEAR(Star(0).localScale.x, 1, 1e-3f);
    EXPECT_NEAR(Alpha(Star(2)), 0, 1e-3f);
}

TEST_F(EndGameTest, FadesAndCountersFollowTheirRamps) {
    gui().ShowEndGame(Level4(), 30, 0.9f, 1, 1, 55);  // 1000, 90 %, -20 %, -33 %, total 480
    struct Check {
        float at;
        float rating, time, total, ok;
        const char* timeText;
        const char* totalText;
    };
    // The frame at P reads the ramps of P; the check runs after it. The points keep clear
    // of a counter's step, so a frame's rounding cannot tip a text.
    for (const Check& c :
         {Check{0.5f, 0, 0, 0, 0, "0", "0"}, Check{1.3f, 0.5f, 0, 0, 0, "0", "0"},
          Check{3.05f, 1, 1, 0.42f, 0, "541", "0"}, Check{3.8f, 1, 1, 1, 0, "1000", "240"},
          Check{4.9f, 1, 1, 1, 0.5f, "1000", "480"}, Check{6.0f, 1, 1, 1, 1, "1000", "480"}}) {
        SCOPED_TRACE(c.at);
        RevealTo(c.at);
        Step();
        EXPECT_NEAR(Alpha(gui().levelRatingText), c.rating, 0.03f);
        EXPECT_NEAR(Alpha(gui().levelTimeText), c.time, 0.03f);
        EXPECT_NEAR(Alpha(gui().levelTimeLabelText), c.time, 0.03f);
        EXPECT_NEAR(Alpha(gui().levelTotalScoreText), c.total, 0.03f);
        EXPECT_NEAR(Alpha(gui().levelOKButton), c.ok, 0.03f);
        EXPECT_EQ(gui().levelTimeText->text, c.timeText);
        EXPECT_EQ(gui().levelTotalScoreText->text, c.totalText);
        EXPECT_EQ(gui().levelBestScoreText->text, "55");
    }
    EXPECT_EQ(gui().levelAccuracyText->text, "90%");
    EXPECT_EQ(gui().levelPowerUpsText->text, "-20%");
    EXPECT_EQ(gui().levelContinueText->text, "-33%");
}

TEST_F(EndGameTest, NoPowerUpsReadZeroWithoutAPercentSign) {
    gui().ShowEndGame(Level4(), 30, 0.9f, 0, 0, 0);
    for (float at : {0.1f, 2.9f, 3.4f, 4.0f, 5.5f}) {
        RevealTo(at);
        Step();
        EXPECT_EQ(gui().levelPowerUpsText->text, "0") << at;
        EXPECT_EQ(gui().levelContinueText->text, "0") << at;
    }
}

TEST_F(EndGameTest, TheTotalTicksAtMostEveryTwentiethOfASecondUntilComplete) {
    gui().ShowEndGame(Level4(), 30, 0.9f, 0, 0, 0);
    const float shown = Time::time();
    RevealTo(6.0f);
    std::vector<float> ticks;
    for (const auto& p : audio().PlaysOf(SCORE_CLIP))
        if (p.time - shown > 1.0f) ticks.push_back(p.time - shown);  // past the stars
    ASSERT_FALSE(ticks.empty());
    EXPECT_GE(ticks.front(), 2.4f - 1e-4f);
    EXPECT_LE(ticks.back(), 4.4f + 2.5f * static_cast<float>(DT));
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], 0.05f - 1e-4f);
    // At 60 frames a second a tick falls every fourth frame: 2.4 ... 4.4 s holds about 34.
    EXPECT_GE(ticks.size(), 30u);
    EXPECT_LE(ticks.size(), 41u);
}

TEST_F(EndGameTest, TheRevealStandsStillWhileTheGameIsPaused) {
    gui().ShowEndGame(Level4(), 30, 0.9f, 0, 0, 0);
    RevealTo(1.0f);
    Time::SetTimeScale(0);
    const float before = gui().endGameFigures().progress;
    const int sounds = audio().CountPlays(SCORE_CLIP);
    Step(120);
    EXPECT_EQ(gui().endGameFigures().progress, before);
    EXPECT_EQ(audio().CountPlays(SCORE_CLIP), sounds);
    Time::SetTimeScale(1);
}

TEST_F(EndGameTest, ASecondShowRestartsEveryFadeCounterAndTick) {
    gui().ShowEndGame(Level4(), 30, 0.9f, 0, 0, 0);
    RevealTo(6.0f);
    gui().HideEndGame();
    EXPECT_FALSE(gui().IsEndGameShown());
    Step(30);  // a hidden panel does not advance
    gui().ShowEndGame(Level4(), 60, 0.5f, 2, 0, 900);
    EXPECT_EQ(gui().endGameFigures().progress, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Alpha(Star(k)), 0);
    EXPECT_EQ(Alpha(gui().levelOKButton), 0);
    EXPECT_EQ(gui().levelTotalScoreText->text, "0");
    const int before = audio().CountPlays(SCORE_CLIP);
    Step(2);  // the first frame reads P = 0, the second starts the first star
    EXPECT_EQ(audio().CountPlays(SCORE_CLIP), before + 1);
    RevealTo(6.0f);
    // 500 x 0.5 x 0.6 = 150; the counters end on the new figures.
    EXPECT_EQ(gui().levelTotalScoreText->text, "150");
    EXPECT_EQ(gui().levelPowerUpsText->text, "-40%");
    EXPECT_EQ(gui().levelBestScoreText->text, "900");
}

TEST_F(EndGameTest, OKReturnsToTheSelectorWithTheNewStars) {
    engine->currentDifficulty = 0;
    LevelConfigModel m = Config::Instance()->GetLevelConfigModels()[1];
    LevelEnemyConfigModel e;
    e.count = 10;
    m.enemies = {e};
    m.spawnInterval = 3;
    gui().HideLevelSelector();
    gui().ShowEndGame(m, 40, 0.6f, 0, 0, 0);
    Step();  // pressable at once, while still transparent
    Tap(gui().levelOKButton->sceneObject());
    EXPECT_FALSE(gui().IsEndGameShown());
    EXPECT_TRUE(gui().IsLevelSelectorShown());
    LevelSelectorButton* b =
        gui().levelSelectorButtonsCanvas->child(0)->GetComponent<LevelSelectorButton>();
    EXPECT_TRUE(b->showStars());
    EXPECT_EQ(b->stars(), 2);
    EXPECT_EQ(b->scoreText->text, "450");
    EXPECT_TRUE(gui().levelSelectorButtonsCanvas->child(1)->GetComponent<Button>()->interactable);
}

TEST_F(EndGameTest, ShareSendsTheBragTextAndConfirmsAClipboardCopy) {
    LevelConfigModel m = Level4();
    gui().ShowEndGame(m, 30, 0.81f, 0, 0, 0);
    const int pulses = fakes.haptics->pulses;
    for (bool clipboard : {false, true}) {
        SCOPED_TRACE(clipboard);
        fakes.shareSheet->clipboard = clipboard;
        gui().inlineAlertText->text = "";
        Tap(gui().levelShareButton->sceneObject());
        ASSERT_FALSE(fakes.shareSheet->shares.empty());
        const test::FakeShareSheet::Request& r = fakes.shareSheet->shares.back();
        EXPECT_EQ(r.text, "OMG! I scored 810 in #pebblemoor " + m.name + " -> " + Engine::shareURL);
        EXPECT_EQ(r.subject, "");
        EXPECT_EQ(r.mimeType, "text/html");
        EXPECT_EQ(r.chooserTitle, "Select sharing app");
        // A phone's share sheet speaks for itself; a desktop copy needs saying.
        EXPECT_EQ(gui().inlineAlertText->text.empty(), !clipboard);
    }
    EXPECT_EQ(fakes.shareSheet->shares.size(), 2u);
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::SOCIAL_SHARE), 2);
    const AnalyticsEvent* e = fakes.analytics->Last(GameAnalytics::SOCIAL_SHARE);
    EXPECT_EQ(e->params.at(GameAnalytics::SHARE_TYPE), AnalyticsValue(std::string("achievement")));
    EXPECT_EQ(fakes.haptics->pulses, pulses + 2);
    EXPECT_TRUE(gui().IsEndGameShown());  // sharing leaves the results up
}

}  // namespace
}  // namespace pm
