// The alerts: button order and colours, hide-before-callback, a second show replacing the
// first, the inline message's timer on game time, the countdown's pulses, and taps reaching
// the buttons through the hit test.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "support/UiTap.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

// Drives the alert panels of a started game from outside: a test calls a Show method on the
// GUIController, taps buttons by their path in the scene, then compares panel state, recorded
// callback indices and the fake haptics counter. Rows of a case table share one game, so panels
// and counters carry over from row to row, and pulse counts are therefore compared with a baseline
// read inside the test. Time moves only where a test steps it, which matters for the inline
// message alone.
class AlertsTest : public test::GameFixture {
protected:
    // The controller is read from the engine only after Start(); gui is a borrowed pointer and is
    // never deleted here.
    AlertsTest() {
        Start();
        gui = engine->guiController.get();
    }
    // The time scale is global rather than part of the fixture, so a test that leaves it at 0
    // would freeze game time for the tests after it.
    ~AlertsTest() override { Time::SetTimeScale(1); }

    // Needs both full opacity and touch blocking, so a false result alone does not prove a panel
    // fully hidden; the press test checks for alpha 0 and no blocking itself.
    bool Shown(const Ref<CanvasGroup>& g) { return g->alpha == 1 && g->blocksRaycasts; }
    // The result of Find is dereferenced at once, so the name has to be a registered one.
    bool Visible(const std::string& name) {
        return UIRegistry::IsShown(*scene.Module<UIRegistry>().Find(name));
    }
    static std::string Label(SceneObject* button) {
        return button->GetComponentInChildren<Text>()->text;
    }
    static glm::vec4 Colour(SceneObject* button) { return button->GetComponent<Image>()->color; }

    GUIController* gui = nullptr;
    std::vector<int> pressed;
};

// Written out instead of read from GUIController, so a changed colour there fails the test. The
// comparison is exact, float by float.
const glm::vec4 PRIMARY{222 / 255.0f, 210 / 255.0f, 73 / 255.0f, 1};
const glm::vec4 OTHER{222 / 255.0f, 149 / 255.0f, 73 / 255.0f, 1};

TEST_F(AlertsTest, GeneralAndPictureAlertsBuildTheirButtonsInOrderWithThePrimaryColoured) {
    struct Case {
        const char* what;
        bool picture;
        std::vector<std::string> titles;
        // Index into titles of the button to colour as primary. One outside the list, such as 7
        // with three titles, leaves each button in the other colour.
        int primary;
        std::vector<glm::vec4> colours;
    };
    // Each panel is shown twice without a press in between: the general row goes from 2 buttons to
    // 3, the picture row from 1 to 0, so leftovers would break the count.
    const Case cases[] = {
        {"yes/no, primary no", false, {"Yes", "No"}, 1, {OTHER, PRIMARY}},
        {"one OK, primary", true, {"OK"}, 0, {PRIMARY}},
        {"primary matching no button", false, {"A", "B", "C"}, 7, {OTHER, OTHER, OTHER}},
        {"no buttons", true, {}, 0, {}},
    };
    for (const Case& c : cases) {
        if (c.picture)
            gui->ShowSelectorAlert("T", "D", c.titles, "Textures/Powerups/aim", c.primary,
                                   [](int) {});
        else
            gui->ShowAlert("T", "D", c.titles, c.primary, [](int) {});
        SceneObject* row =
            (c.picture ? gui->selectorAlertButtonCanvas : gui->alertButtonCanvas).get();
        // Stops the test on a mismatch, because the loop below indexes the row by title.
        ASSERT_EQ(row->childCount(), c.titles.size()) << c.what;
        for (size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(Label(row->child(i)), c.titles[i]) << c.what;
            EXPECT_EQ(Colour(row->child(i)), c.colours[i]) << c.what << " button " << i;
        }
        EXPECT_TRUE(Shown(c.picture ? gui->selectorAlertCanvas : gui->alertCanvas)) << c.what;
    }
    EXPECT_EQ(gui->selectorAlertImage->sprite, "Textures/Powerups/aim");
}

TEST_F(AlertsTest, APressHidesTheAlertBeforeItsCallbackHearsTheIndex) {
    struct Case {
        const char* what;
        // Button container and child number; the number has to agree with index.
        std::string tap;
        int index;
        // A pointer to member lets the table name a panel before a controller is involved; it also
        // selects which Show method the loop calls.
        Ref<CanvasGroup> GUIController::*panel;
    };
    const Case cases[] = {
        {"general, Yes", "alertButtonCanvas/0", 0, &GUIController::alertCanvas},
        {"general, No", "alertButtonCanvas/1", 1, &GUIController::alertCanvas},
        {"picture, OK", "selectorAlertButtonCanvas/0", 0, &GUIController::selectorAlertCanvas},
        {"death, continue", "deathAlertButtonCanvas/0", 0, &GUIController::deathAlertCanvas},
        {"death, give up", "deathAlertButtonCanvas/1", 1, &GUIController::deathAlertCanvas},
        {"offer, watch", "powerUpAlertButtonCanvas/0", 0, &GUIController::powerUpAlertCanvas},
        {"offer, play", "powerUpAlertButtonCanvas/1", 1, &GUIController::powerUpAlertCanvas},
    };
    for (const Case& c : cases) {
        bool hiddenFirst = false;
        std::vector<int> heard;
        const Ref<CanvasGroup>& panel = gui->*c.panel;
        auto callback = [&](int i) {
            // Sampled inside the callback, since after the tap the panel is hidden whichever of
            // the two came first.
            hiddenFirst = panel->alpha == 0 && !panel->blocksRaycasts;
            heard.push_back(i);
        };
        if (c.panel == &GUIController::alertCanvas)
            gui->ShowAlert("Main Menu", "Are you sure?", {"Yes", "No"}, 1, callback);
        else if (c.panel == &GUIController::selectorAlertCanvas)
            gui->ShowSelectorAlert("Power-up Bonus", "x", {"OK"}, "", 0, callback);
        else if (c.panel == &GUIController::deathAlertCanvas)
            gui->ShowDeathAlert(callback);
        else
            gui->ShowPowerUpAlert(callback);
        // Read after the alert is shown, so only the press itself can account for the extra pulse.
        const int pulses = fakes.haptics->pulses;
        ASSERT_TRUE(test::Tap(scene, c.tap)) << c.what;
        EXPECT_EQ(heard, std::vector<int>{c.index}) << c.what;
        EXPECT_TRUE(hiddenFirst) << c.what;
        EXPECT_EQ(fakes.haptics->pulses, pulses + 1) << c.what;
        // Hidden, it lets touches through: the same tap reaches nothing of it.
        EXPECT_FALSE(test::Tap(scene, c.tap)) << c.what;
        EXPECT_EQ(heard.size(), 1u) << c.what;
    }
}

TEST_F(AlertsTest, ASecondShowLeavesOnlyTheNewestCallbackReachable) {
    std::vector<std::string> heard;
    // General alert: the first call's buttons are gone, not merely hidden.
    gui->ShowAlert("A", "a", {"1", "2", "3"}, 0,
                   [&](int i) { heard.push_back("a" + std::to_string(i)); });
    // Replaces three buttons with two; appending them would give a count of 5.
    gui->ShowAlert("B", "b", {"Yes", "No"}, 1,
                   [&](int i) { heard.push_back("b" + std::to_string(i)); });
    EXPECT_EQ(gui->alertButtonCanvas->childCount(), 2u);
    EXPECT_EQ(gui->alertTitleText->text, "B");
    // Child 0 exists in both alerts, so a surviving first button would report "a0" here.
    ASSERT_TRUE(test::Tap(scene, "alertButtonCanvas/0"));
    // Death alert: its buttons are the scene's, rewired on every show, never doubled.
    gui->ShowDeathAlert([&](int i) { heard.push_back("d" + std::to_string(i)); });
    gui->ShowDeathAlert([&](int i) { heard.push_back("e" + std::to_string(i)); });
    ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/1"));
    // One entry per tap: an "a" or "d" would be a stale callback, an extra entry a handler wired
    // twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"b0", "e1"}));
}

TEST_F(AlertsTest, ACallbackMayOpenTheSameAlertAgain) {
    int shows = 0;
    // Named as a std::function so the lambda can pass itself on; it captures by reference and must
    // outlive the taps.
    std::function<void(int)> again = [&](int) {
        // Presses 1 and 2 reopen the alert, press 3 makes shows 3 and leaves it closed.
        if (++shows < 3) gui->ShowAlert("Again", "x", {"OK"}, 0, again);
    };
    gui->ShowAlert("First", "x", {"OK"}, 0, again);
    ASSERT_TRUE(test::Tap(scene, "alertButtonCanvas/0"));
    EXPECT_TRUE(Shown(gui->alertCanvas));  // the hide came before the new show
    ASSERT_TRUE(test::Tap(scene, "alertButtonCanvas/0"));
    ASSERT_TRUE(test::Tap(scene, "alertButtonCanvas/0"));
    EXPECT_EQ(shows, 3);
    EXPECT_FALSE(Shown(gui->alertCanvas));

    int deaths = 0;
    std::function<void(int)> death = [&](int) {
        // Here the reopening rewires the same scene button whose press is still being handled.
        if (++deaths < 2) gui->ShowDeathAlert(death);
    };
    gui->ShowDeathAlert(death);
    ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/0"));
    EXPECT_TRUE(Shown(gui->deathAlertCanvas));
    ASSERT_TRUE(test::Tap(scene, "deathAlertButtonCanvas/0"));
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(Shown(gui->deathAlertCanvas));
}

TEST_F(AlertsTest, InlineMessageRunsOnGameTimeAndANewOneRestartsTheTimer) {
    gui->ShowInlineAlert("TOO FAR AWAY", 1);
    Step();
    EXPECT_TRUE(Visible("inlineAlertText"));
    StepSeconds(0.5);
    gui->ShowInlineAlert("TAP SPELL & ENEMY\nAT THE SAME TIME", 1);
    StepSeconds(0.9);
    EXPECT_TRUE(Visible("inlineAlertText"));  // 1.4 s after the first, 0.9 s after the second
    EXPECT_EQ(gui->inlineAlertText->text, "TAP SPELL & ENEMY\nAT THE SAME TIME");
    // Paused, game time stands still and so does the message.
    Time::SetTimeScale(0);
    // Only 0.1 s of the message is left, so a timer that ignored the time scale would run out
    // here.
    StepSeconds(3);
    EXPECT_TRUE(Visible("inlineAlertText"));
    Time::SetTimeScale(1);
    // Brings the second message to 1.1 s of game time, past its 1 s; the paused 3 s count for
    // nothing.
    StepSeconds(0.2);
    EXPECT_FALSE(Visible("inlineAlertText"));
}

TEST_F(AlertsTest, EachCountdownTextPulsesOnceAndOnlyReplacesTheText) {
    const int pulses = fakes.haptics->pulses;
    // No hide and no frame between the calls, so the pulses come from the calls themselves.
    for (const char* text : {"Continue in 3...", "Continue in 2...", "Continue in 1..."})
        gui->ShowContinueAlert(text);
    EXPECT_EQ(fakes.haptics->pulses, pulses + 3);
    EXPECT_EQ(gui->continueText->text, "Continue in 1...");
    EXPECT_TRUE(Shown(gui->continueAlertCanvas));
    gui->HideContinueAlert();
    EXPECT_FALSE(Visible("continueAlertCanvas"));
}

}  // namespace
}  // namespace pm
