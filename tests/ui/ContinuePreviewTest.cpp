// While the continue countdown runs, the cell where the player will stand up is marked and the
// health bar reads as full, as it will be; neither shows otherwise, and the player's health
// itself stays at 0 until the rise.
#include "ui/ContinuePreview.h"

#include <gtest/gtest.h>

#include "platform/services/RewardedVideo.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "support/CharacterFixture.h"
#include "support/UiTap.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

class ContinuePreviewTest : public test::CharacterFixture {
protected:
    ~ContinuePreviewTest() override { Time::SetTimeScale(1); }

    // Level 1 with an enemy left standing, the player moved one cell from its start, dead,
    // and the death alert up.
    void DieAwayFromTheStart() {
        StartIn(1);
        AddEnemy({6, 4});
        engine->MoveRight();
        ASSERT_TRUE(StepUntil([&] { return player().position != GridPos{2, 2}; }));
        engine->StopMove();
        StepSeconds(0.5);
        player().ChangeHP(-1000, DamageType::SPELL);
        ASSERT_TRUE(StepUntil([&] { return player().deathAnimationFinished; }, 3));
        Step();
    }
    void Answer(AdResult result) {
        ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/0"));
        ASSERT_TRUE(fakes.rewardedVideo->Answer(result));
        Step(2);
    }
    ContinuePreview& preview() { return *scene.FindObjectOfType<ContinuePreview>(); }
    Slider& bar() { return *engine->playerHPSlider; }
    std::string HPText() {
        return scene.Module<UIRegistry>().Find("playerHPText")->GetComponent<Text>()->text;
    }
};

TEST_F(ContinuePreviewTest, TheCountdownMarksTheCellAndShowsTheBarFullUntilTheRise) {
    DieAwayFromTheStart();
    EXPECT_FALSE(preview().IsMarkerShown());
    EXPECT_EQ(HPText(), "0/100");
    Answer(AdResult::FINISHED);
    ASSERT_TRUE(engine->levelEnd.showContinue);
    EXPECT_TRUE(preview().IsMarkerShown());
    const GridPos marked = preview().markerCell();
    EXPECT_NE(marked, (GridPos{2, 2}));
    EXPECT_EQ(bar().value(), bar().maxValue());
    EXPECT_EQ(HPText(), "100/100");
    EXPECT_LE(player().hp, 0);  // only shown: the health comes with the rise
    ASSERT_TRUE(StepUntil([&] { return !engine->levelEnd.showContinue; }, 4));
    Step();
    EXPECT_FALSE(preview().IsMarkerShown());
    EXPECT_EQ(player().hp, player().maxHp);
    EXPECT_EQ(player().position, marked);  // it stood up where the marker was
    EXPECT_EQ(bar().value(), player().hp);
}

TEST_F(ContinuePreviewTest, NoCountdownNoMarkerAndTheBarKeepsTheTruth) {
    DieAwayFromTheStart();
    Answer(AdResult::SKIPPED);  // the offer comes back instead
    EXPECT_FALSE(engine->levelEnd.showContinue);
    EXPECT_FALSE(preview().IsMarkerShown());
    EXPECT_EQ(bar().value(), 0);
    EXPECT_EQ(HPText(), "0/100");
}

// Leaving the level during the countdown (a new level loads) leaves no marker behind and
// the new player's bar shows its own health.
TEST_F(ContinuePreviewTest, ALevelLoadedDuringTheCountdownTakesThePreviewAway) {
    DieAwayFromTheStart();
    Answer(AdResult::FINISHED);
    ASSERT_TRUE(preview().IsMarkerShown());
    engine->LoadLevelSection(1, 0);
    Time::SetTimeScale(1);
    SkipIntro();
    EXPECT_FALSE(preview().IsMarkerShown());
    EXPECT_EQ(bar().value(), player().hp);
}

}  // namespace
}  // namespace pm
