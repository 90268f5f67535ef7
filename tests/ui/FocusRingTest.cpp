// Menus by keys and pads: the selector, an alert and the menu worked through with the arrows,
// Enter and Esc alone, or with the d-pad, A and B; the ring shows on the button they are on.
#include "ui/FocusRing.h"

#include <gtest/gtest.h>

#include <string>

#include "game/GameSettings.h"
#include "game/GameTexts.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

// Plays two whole menu journeys through queued input and checks after each press which button has
// the focus and whether the ring is drawn. Key and Pad feed the Input module and step the game,
// FocusRing moves its focus in answer, and Focused turns that button into its label, so the
// expectations read as menu texts. Each journey is one chain: a press starts from the button the
// last one left focused, so a step added or dropped shifts the checks after it.
const std::string SAVE =
    R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":320}],"powerUps":[],)"
    R"("lastPowerUpBonusTime":)" +
    std::to_string(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0) / Time::TICKS_PER_SECOND) + "}";

class FocusRingTest : public test::GameFixture {
protected:
    void SetUp() override {
        // The save is written before Start so that the game comes up with level 1 already played.
        WriteSave(SAVE);
        Start();
        focus = scene.FindObjectOfType<FocusRing>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use focus
        // without a check of their own.
        ASSERT_NE(focus, nullptr);
    }
    // Press and release each get a frame of their own. Repeated calls such as three times Down
    // therefore count as separate presses, not as one key held.
    void Key(const char* name) {
        Input& input = scene.Module<Input>();
        input.QueueKey(name, true);
        Step();
        input.QueueKey(name, false);
        Step();
    }
    void Pad(const char* name) {
        Input& input = scene.Module<Input>();
        input.QueuePadButton(name, true);
        Step();
        input.QueuePadButton(name, false);
        Step();
    }
    // Gives the focused button's label, or its object name when it has no text, or an empty string
    // when nothing is focused.
    std::string Focused() {
        const Button* b = focus->focused();
        if (!b) return "";
        const Text* t = b->sceneObject().GetComponentInChildren<Text>();
        return t && !t->text.empty() ? t->text : b->sceneObject().name();
    }
    GUIController& gui() { return *engine->guiController; }
    MenuController& menu() { return *scene.FindObjectOfType<MenuController>(); }
    FocusRing* focus = nullptr;
};

TEST_F(FocusRingTest, TheSelectorAnAlertAndTheMenuWorkWithKeysAlone) {
    ASSERT_TRUE(gui().IsLevelSelectorShown());
    EXPECT_FALSE(focus->ringShown()) << "no ring before a key is used";
    SceneObject& first = *gui().levelSelectorButtonsCanvas->child(0);
    // The focus already sits on the first level while the ring is hidden, so the first arrow moves
    // on from there instead of only waking the ring.
    EXPECT_EQ(&focus->focused()->sceneObject(), &first);
    // To the second level and back, then play the first.
    Key("Right");
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(&focus->focused()->sceneObject(), gui().levelSelectorButtonsCanvas->child(1));
    const PixelRect ring = RectTransform::Of(focus->ring->sceneObject()).screenRect();
    const PixelRect button = RectTransform::Of(focus->focused()->sceneObject()).screenRect();
    // The ring reaches RING_MARGIN beyond the button on each side: its left edge lies one margin
    // further left and its width grows by two.
    EXPECT_NEAR(ring.x, button.x - FocusRing::RING_MARGIN, 0.5f) << "the ring is round it";
    EXPECT_NEAR(ring.width, button.width + 2 * FocusRing::RING_MARGIN, 0.5f);
    Key("Left");
    Key("Return");
    StepSeconds(0.5);
    // The power-up offer opens on its primary button, the advert; the other one plays.
    ASSERT_TRUE(Shown(gui().powerUpAlertCanvas));
    EXPECT_EQ(Focused(), GameTexts::POWER_UP_ALERT_WATCH);
    Key("Right");
    EXPECT_EQ(Focused(), GameTexts::POWER_UP_ALERT_PLAY);
    // Space presses the focused button just as Return does elsewhere in this test.
    Key("Space");
    StepSeconds(0.5);
    ASSERT_FALSE(gui().IsAnyAlertShown());
    ASSERT_NE(engine->currentLevelSection.get(), nullptr);
    SkipIntro();

    // The menu: Esc opens it on its first button; down to the settings, in and back.
    Key("Escape");
    ASSERT_TRUE(menu().IsOpen());
    EXPECT_EQ(Focused(), GameTexts::MENU_RESUME);
    Key("Down");
    Key("Down");
    Key("Down");
    EXPECT_EQ(Focused(), GameTexts::MENU_HOW_TO_PLAY);
    // How to play and Settings share a row, so Right moves between them where Down would leave the
    // row.
    Key("Right");
    EXPECT_EQ(Focused(), GameTexts::MENU_SETTINGS);
    Key("Return");
    ASSERT_TRUE(Shown(menu().settingsPanel));
    // The label is the one for the setting being off; the Return that follows switches it on.
    EXPECT_EQ(Focused(), GameTexts::LeftHandedMenuButton(false));
    Key("Return");
    EXPECT_TRUE(scene.Module<GameSettings>().leftHanded());
    // Esc closes the settings alone. The menu stays open beneath, and the next Down moves within
    // it.
    Key("Escape");
    EXPECT_FALSE(Shown(menu().settingsPanel));
    // Leave the level: the confirmation opens on "No", its primary button.
    Key("Down");
    EXPECT_EQ(Focused(), GameTexts::MENU_LEAVE_LEVEL);
    Key("Return");
    ASSERT_TRUE(Shown(gui().alertCanvas));
    EXPECT_EQ(Focused(), GameTexts::LEAVE_ALERT_NO);
    Key("Left");
    EXPECT_EQ(Focused(), GameTexts::LEAVE_ALERT_YES);
    Key("Return");
    StepSeconds(1);
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_TRUE(gui().IsLevelSelectorShown()) << "the level was left";
}

TEST_F(FocusRingTest, ThePadsDPadAAndBWorkTheMenuAndATouchHidesTheRing) {
    engine->LoadLevelSection(1, 0);
    SkipIntro();
    Pad("start");
    ASSERT_TRUE(menu().IsOpen());
    // The first press both shows the ring and moves the focus off the menu's first button.
    Pad("dpdown");
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(Focused(), menu().soundMenuButtonText->text);
    Pad("dpdown");
    Pad("dpdown");
    EXPECT_EQ(Focused(), GameTexts::MENU_HOW_TO_PLAY) << "the nearer row, not the one in line";
    Pad("a");
    EXPECT_TRUE(Shown(menu().howToPlayPanel));
    Pad("b");
    EXPECT_FALSE(Shown(menu().howToPlayPanel));
    EXPECT_TRUE(menu().IsOpen());
    // The touch lands in the corner at 5, 5 and hides the ring without closing the menu, as the B
    // press below still finds it open.
    scene.Module<Input>().QueueTouch(0, TouchAction::DOWN, 5, 5);
    Step();
    EXPECT_FALSE(focus->ringShown());
    EXPECT_EQ(focus->ring->alpha, 0.0f);
    // B steps back one layer at a time: earlier it closed the how-to-play panel, now with no panel
    // left it closes the menu.
    Pad("b");
    EXPECT_FALSE(menu().IsOpen());
}

}  // namespace
}  // namespace pm
