// The hit test and the dispatch of touches to buttons: draw order decides the topmost
// element, opacity groups block or pass input, covered or locked buttons are not pressed, and
// a tap on a locked one is answered by its locked click.
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIFixture.h"

namespace pm {
namespace {

using Journal = std::vector<std::string>;

// Lays out a spell button and, apart from it, an alert panel holding an OK button with a label.
// Touches go through Input and a frame step, and the tests compare the order of button events in
// the inherited journal. The members are public because the lambdas in the case tables below
// change the scene from outside the class.
class EventSystemTest : public test::UIFixture {
public:
    EventSystemTest() {
        hud = MakeCanvas("HUD");
        spell = MakeButton("spell", hud, {100, 100});  // (50, 75) to (150, 125)
        // An alert over the middle of the screen with its OK button.
        alert = MakePanel("alert", hud, {640, 360}, {400, 300});
        alertGroup = alert->AddComponent<CanvasGroup>();
        // Child positions count from the parent's lowest corner: the alert spans (440, 210) to
        // (840, 510), and 440 + 200, 210 + 90 give (640, 300).
        ok = MakeButton("ok", alert, {200, 90});  // centred at (640, 300) on screen
        // The label covers the centre of the button, so a tap at okCentre hits the text first and
        // has to find its way to the button.
        okLabel = MakeElement("label", &ok->sceneObject(), {50, 25}, {80, 30});
        okLabel->AddComponent<Text>()->text = "OK";
    }

    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<std::string> names;
        for (auto& hit : UI::RaycastAll(scene, p)) names.push_back(hit->name());
        return names;
    }
    // Touches are only queued here; the step is what has them dispatched, so the journal is up to
    // date when this returns.
    void Touch(int finger, TouchAction action, glm::vec2 p) {
        input.QueueTouch(finger, action, p.x, p.y);
        Step();
    }
    void Tap(int finger, glm::vec2 p) {
        Touch(finger, TouchAction::DOWN, p);
        Touch(finger, TouchAction::UP, p);
    }

    // These initialisers run before the constructor body but after the base class is built, so the
    // inherited scene is ready for them.
    Input& input = scene.Module<Input>();
    EventSystem& events = scene.Module<EventSystem>();
    SceneObject* hud;
    Button* spell;
    SceneObject* alert;
    CanvasGroup* alertGroup;
    Button* ok;
    SceneObject* okLabel;
    // alertOnly lies inside the alert but clear of the OK button, so the panel is the only thing
    // to hit there.
    const glm::vec2 spellCentre{100, 100}, okCentre{640, 300}, alertOnly{500, 450};
};

TEST_F(EventSystemTest, HitsComeTopmostFirst) {
    EXPECT_EQ(HitNames(okCentre), (std::vector<std::string>{"label", "ok", "alert"}));
    EXPECT_EQ(HitNames(alertOnly), std::vector<std::string>{"alert"});
    EXPECT_TRUE(HitNames({900, 100}).empty());
    EXPECT_FALSE(UI::IsPointerOverUI(scene, {900, 100}));
    EXPECT_TRUE(UI::IsPointerOverUI(scene, spellCentre));

    // A later sibling lies over an earlier one.
    MakePanel("cover", hud, {100, 100}, {20, 20});
    // The small panel does not remove the button from the list. RaycastAll reports everything
    // under the point, and the order tells which one lies on top.
    EXPECT_EQ(HitNames(spellCentre), (std::vector<std::string>{"cover", "spell"}));
}

TEST_F(EventSystemTest, CanvasSortOrderBeatsCreationOrder) {
    SceneObject* top = MakeCanvas("Top", 5);
    MakePanel("overlay", top, {100, 100}, {10, 10});
    SceneObject* sameOrder = MakeCanvas("Late", 0);  // a tie goes to the later canvas
    MakePanel("late", sameOrder, {100, 100}, {10, 10});
    // The overlay wins by its sort order of 5 although the "Late" canvas was made after it;
    // between the two canvases of order 0, the later one comes first.
    EXPECT_EQ(HitNames(spellCentre), (std::vector<std::string>{"overlay", "late", "spell"}));
}

TEST_F(EventSystemTest, RectEdgesCountAsInside) {
    const std::pair<glm::vec2, bool> cases[] = {
        {{50, 75}, true},        {{150, 125}, true},     {{150, 100}, true},
        {{150.01f, 100}, false}, {{100, 74.99f}, false}, {{49.99f, 125}, false},
    };
    // Nothing else lies around the spell button, so any hit at all means the button was found.
    for (auto [p, inside] : cases) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(!HitNames(p).empty(), inside);
    }
}

TEST_F(EventSystemTest, WhatTheHitTestLeavesOut) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> hits;
    };
    // The cases share one scene, so each change has to be undone by the resets in the loop. Note
    // that alpha 0 alone still lets the panel catch input; it is blocksRaycasts that takes it out
    // of the hit test.
    const Case cases[] = {
        {"label not a target",
         [&] { okLabel->GetComponent<Text>()->raycastTarget = false; },
         {"ok", "alert"}},
        {"label disabled",
         [&] { okLabel->GetComponent<Text>()->SetEnabled(false); },
         {"ok", "alert"}},
        {"button inactive", [&] { ok->sceneObject().SetActive(false); }, {"alert"}},
        {"panel passes input", [&] { alertGroup->blocksRaycasts = false; }, {}},
        {"panel hidden", [&] { alertGroup->SetShown(false); }, {}},
        {"transparent but blocking", [&] { alertGroup->alpha = 0; }, {"label", "ok", "alert"}},
        {"inner group cannot unblock",
         [&] {
             alertGroup->blocksRaycasts = false;
             // The inner group blocks, yet the outer one has already let input through for
             // everything below it, so the button is not hit either.
             AddGroup(&ok->sceneObject(), 1, true);
         },
         {}},
        {"canvas disabled", [&] { hud->GetComponent<Canvas>()->SetEnabled(false); }, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        okLabel->GetComponent<Text>()->raycastTarget = true;
        okLabel->GetComponent<Text>()->SetEnabled(true);
        ok->sceneObject().SetActive(true);
        alertGroup->alpha = 1;
        alertGroup->blocksRaycasts = true;
        hud->GetComponent<Canvas>()->SetEnabled(true);
        // A group added by an earlier case stays on the button, so it is switched off here to keep
        // it out of the cases that follow.
        for (CanvasGroup* g : ok->sceneObject().GetComponents<CanvasGroup>()) g->SetEnabled(false);
        cases[i].change();
        EXPECT_EQ(HitNames(okCentre), cases[i].hits);
    }
}

TEST_F(EventSystemTest, TapOnAButtonPressesReleasesAndClicks) {
    Touch(0, TouchAction::DOWN, spellCentre);
    EXPECT_EQ(journal, Journal{"press spell"});
    EXPECT_TRUE(spell->isPressed());
    // A small move within the button adds nothing to the journal and keeps the button pressed; the
    // click is decided when the finger lifts.
    Touch(0, TouchAction::MOVE, spellCentre + glm::vec2(5, 0));
    Step();
    EXPECT_EQ(journal, Journal{"press spell"});
    Touch(0, TouchAction::UP, spellCentre + glm::vec2(5, 0));
    EXPECT_EQ(journal, (Journal{"press spell", "release spell", "click spell"}));
    EXPECT_FALSE(spell->isPressed());
}

TEST_F(EventSystemTest, QuickTapInOneFrameStillPressesThenClicks) {
    input.QueueTouch(0, TouchAction::DOWN, spellCentre.x, spellCentre.y);
    input.QueueTouch(0, TouchAction::UP, spellCentre.x, spellCentre.y);
    Step();
    // Both touches were queued before a single step, yet the frame handles only the press. The
    // lift waits for the next frame, so game code sees the button held for at least one.
    EXPECT_EQ(journal, Journal{"press spell"});
    Step();
    EXPECT_EQ(journal, (Journal{"press spell", "release spell", "click spell"}));
}

TEST_F(EventSystemTest, LiftingElsewhereReleasesWithoutAClick) {
    struct Case {
        const char* name;
        TouchAction lift;
        glm::vec2 at;
        Journal expected;
    };
    // The release always goes to the button that took the press, so lifting over OK sends OK
    // nothing. A cancelled touch gives no click even right on the button.
    const Case cases[] = {
        {"moved off", TouchAction::UP, {900, 100}, {"press spell", "release spell"}},
        {"onto another button", TouchAction::UP, okCentre, {"press spell", "release spell"}},
        {"cancelled", TouchAction::CANCEL, spellCentre, {"press spell", "release spell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Touch(0, TouchAction::DOWN, spellCentre);
        Touch(0, c.lift, c.at);
        EXPECT_EQ(journal, c.expected);
        Step();
    }
    // Going down elsewhere and lifting on the button does nothing at all.
    journal.clear();
    // A button must take the press to be clicked, so where the finger went down matters as much as
    // where it lifts.
    Touch(0, TouchAction::DOWN, {900, 100});
    Touch(0, TouchAction::UP, spellCentre);
    EXPECT_TRUE(journal.empty());
}

// Each case changes a fresh scene, then a finger taps the spell button or the OK button.
struct PressCase {
    // The name also becomes part of the test's name, so it must stay unique after its spaces are
    // turned into underscores.
    const char* name;
    std::function<void(EventSystemTest&)> change;
    bool onOk;
    bool reached;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the struct.
// Without it, a failure would print the raw bytes of the case.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface is used because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class PressThroughTest : public EventSystemTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PressThroughTest, TapReachesTheButtonOnlyWhenNothingStopsIt) {
    const PressCase& c = GetParam();
    c.change(*this);
    Tap(0, c.onOk ? okCentre : spellCentre);
    std::string name = c.onOk ? "ok" : "spell";
    Journal expected;
    if (c.reached) expected = {"press " + name, "release " + name, "click " + name};
    // The whole journal is compared, so a press without its click fails a case that should not
    // reach the button.
    EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressThroughTest,
    testing::Values(
        PressCase{"label on the button leads to it", [](EventSystemTest&) {}, true, true},
        PressCase{"covered by a later panel",
                  [](EventSystemTest& t) {
                      // The panel is made after the button under the same parent, so it lies on
                      // top, and it spans (-50, -50) to (250, 250), well past the button's edges.
                      t.MakePanel("cover", t.hud, {100, 100}, {300, 300});
                  },
                  false, false},
        PressCase{"under a hidden panel",
                  [](EventSystemTest& t) {
                      SceneObject* p = t.MakePanel("hidden", t.hud, {100, 100}, {300, 300});
                      // SetShown(false) also stops the panel from catching input, unlike the case
                      // with alpha 0 below.
                      p->AddComponent<CanvasGroup>()->SetShown(false);
                  },
                  false, true},
        PressCase{"under a transparent panel that still blocks",
                  [](EventSystemTest& t) {
                      t.AddGroup(t.MakePanel("glass", t.hud, {100, 100}, {300, 300}), 0, true);
                  },
                  false, false},
        PressCase{"alert hidden", [](EventSystemTest& t) { t.alertGroup->SetShown(false); }, true,
                  false},
        PressCase{"not pressable", [](EventSystemTest& t) { t.ok->interactable = false; }, true,
                  false},
        PressCase{"group not interactable",
                  [](EventSystemTest& t) { t.alertGroup->interactable = false; }, true, false},
        PressCase{"button disabled", [](EventSystemTest& t) { t.ok->SetEnabled(false); }, true,
                  false}),
    [](const testing::TestParamInfo<PressCase>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "alert
        // hidden" becomes "alert_hidden". The cast matters because isalnum is undefined for a
        // negative char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A locked button (its own flag off) answers a whole tap on it with its locked click and
// nothing else; whatever else keeps a finger from a button keeps the locked click from it too.
struct LockedCase {
    const char* name;
    std::function<void(EventSystemTest&)> change;
    // Runs while the finger is down, for changes that must fall between the press and the lift.
    std::function<void(EventSystemTest&)> betweenDownAndUp;
    glm::vec2 lift;
    bool answered;
};

void PrintTo(const LockedCase& c, std::ostream* os) {
    *os << c.name;
}

class LockedTapTest : public EventSystemTest, public testing::WithParamInterface<LockedCase> {};

TEST_P(LockedTapTest, ATapOnALockedButtonGivesItsLockedClickAlone) {
    const LockedCase& c = GetParam();
    // Only the button's own flag counts as a lock here; a group that is not interactable gives no
    // locked click, as a case below shows.
    ok->interactable = false;
    // The expected journal holds this entry alone, so an ordinary press, release or click slipping
    // through fails the test as well.
    ok->onLockedClick.AddListener([this] { journal.push_back("locked ok"); });
    c.change(*this);
    Touch(0, TouchAction::DOWN, okCentre);
    c.betweenDownAndUp(*this);
    Touch(0, TouchAction::UP, c.lift);
    EXPECT_EQ(journal, c.answered ? Journal{"locked ok"} : Journal{});
}

const auto NOTHING = [](EventSystemTest&) {};

// A lift at (600, 310) is still on the button, which spans (590, 275) to (690, 325), so it counts
// as a tap. A button unlocked while held gives neither click: it was locked when the finger came
// down and is no longer locked at the lift.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockedTapTest,
    testing::Values(LockedCase{"locked", NOTHING, NOTHING, {640, 300}, true},
                    LockedCase{"lifted elsewhere on it", NOTHING, NOTHING, {600, 310}, true},
                    LockedCase{"lifted off it", NOTHING, NOTHING, {900, 100}, false},
                    LockedCase{"opened while held",
                               NOTHING,
                               [](EventSystemTest& t) { t.ok->interactable = true; },
                               {640, 300},
                               false},
                    LockedCase{"alert hidden",
                               [](EventSystemTest& t) { t.alertGroup->SetShown(false); },
                               NOTHING,
                               {640, 300},
                               false},
                    LockedCase{"group not interactable",
                               [](EventSystemTest& t) { t.alertGroup->interactable = false; },
                               NOTHING,
                               {640, 300},
                               false},
                    LockedCase{"button disabled",
                               [](EventSystemTest& t) { t.ok->SetEnabled(false); },
                               NOTHING,
                               {640, 300},
                               false},
                    LockedCase{"covered",
                               [](EventSystemTest& t) {
                                   // Made under the HUD after the alert, the panel lies over the
                                   // alert and all its children, and its span of (490, 200) to
                                   // (790, 400) hides the whole button.
                                   t.MakePanel("cover", t.hud, {640, 300}, {300, 200});
                               },
                               NOTHING,
                               {640, 300},
                               false}),
    [](const testing::TestParamInfo<LockedCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(EventSystemTest, ALockedTapCancelledOrForgottenGivesNothing) {
    ok->interactable = false;
    ok->onLockedClick.AddListener([this] { journal.push_back("locked ok"); });
    Touch(0, TouchAction::DOWN, okCentre);
    Touch(0, TouchAction::CANCEL, okCentre);
    Touch(1, TouchAction::DOWN, okCentre);
    // Clear drops finger 1 without a lift, so the tap that had begun must not be answered on the
    // next step.
    input.Clear();
    Step();
    EXPECT_TRUE(journal.empty());
    // A script's pointer taps it as a finger does.
    events.PointerDown(9, okCentre);
    // The return value names a button only for an ordinary press. The locked click is still given,
    // which the journal shows.
    EXPECT_EQ(events.PointerUp(9, okCentre), nullptr);
    EXPECT_EQ(journal, Journal{"locked ok"});
    // The two lookups divide the buttons between them: a locked one is found by LockedButtonAt and
    // is null to ButtonAt.
    EXPECT_EQ(events.LockedButtonAt(okCentre), ok);
    EXPECT_EQ(events.ButtonAt(okCentre), nullptr);
}

TEST_F(EventSystemTest, TwoFingersHoldTwoButtons) {
    Touch(0, TouchAction::DOWN, spellCentre);
    Touch(1, TouchAction::DOWN, okCentre);
    EXPECT_TRUE(spell->isPressed());
    EXPECT_TRUE(ok->isPressed());
    // Each finger keeps its own held button, so lifting one must leave the other pressed.
    Touch(0, TouchAction::UP, spellCentre);
    EXPECT_FALSE(spell->isPressed());
    EXPECT_TRUE(ok->isPressed());
    Touch(1, TouchAction::UP, okCentre);
    EXPECT_EQ(journal, (Journal{"press spell", "press ok", "release spell", "click spell",
                                "release ok", "click ok"}));
}

TEST_F(EventSystemTest, ReleaseReachesAButtonHiddenWhileHeld) {
    // The spell button's press shows a panel over it and its release must still arrive.
    spell->onPress.AddListener([&] {
        AddGroup(MakePanel("selected", hud, {100, 100}, {300, 300}), 1, true);
    });
    Touch(0, TouchAction::DOWN, spellCentre);
    Touch(0, TouchAction::UP, spellCentre);
    // The release goes to the button remembered from the press and needs no hit test. The click
    // does need one, and at the lift the new panel is on top, so there is none.
    EXPECT_EQ(journal, (Journal{"press spell", "release spell"}));
}

TEST_F(EventSystemTest, AForgottenFingerLetsGo) {
    Touch(0, TouchAction::DOWN, spellCentre);
    input.Clear();
    Step();
    // A finger that vanishes without a lift ends like a cancelled touch: the button is released,
    // so it does not stay pressed for good, but it is not clicked.
    EXPECT_EQ(journal, (Journal{"press spell", "release spell"}));
}

TEST_F(EventSystemTest, SyntheticPointersUseTheHitTestButNotTheTouches) {
    Ref<Button> pressed = events.PointerDown(7, okCentre);
    EXPECT_EQ(pressed, Ref<Button>(ok));
    // A synthetic pointer goes straight to the event system and never shows up as a touch in
    // Input.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(events.PointerUp(7, okCentre), Ref<Button>(ok));
    EXPECT_EQ(journal, (Journal{"press ok", "release ok", "click ok"}));
    // The same id as a finger does not mix with it.
    Touch(7, TouchAction::DOWN, spellCentre);
    // Pointer ids and finger ids are kept apart, so lifting pointer 7 finds nothing held and
    // leaves the press of finger 7 alone.
    EXPECT_EQ(events.PointerUp(7, spellCentre), nullptr);
    EXPECT_TRUE(spell->isPressed());
}

TEST_F(EventSystemTest, AClickHandlerMayHideItsPanelAndRewireButtons) {
    ok->onClick.AddListener([&] {
        alertGroup->SetShown(false);
        // This removes the running handler and the fixture's own click recorder too, which is why
        // the second tap shows no "click ok". The listener added here must wait for the next click
        // and not run within this one.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([&] { journal.push_back("second handler"); });
    });
    Tap(0, okCentre);
    EXPECT_EQ(journal, (Journal{"press ok", "release ok", "click ok"}));
    // The handler hid the alert, and a hidden panel takes no taps, so it has to be shown again
    // before the new handler can be reached.
    alertGroup->SetShown(true);
    journal.clear();
    Tap(0, okCentre);
    EXPECT_EQ(journal, (Journal{"press ok", "release ok", "second handler"}));
}

}  // namespace
}  // namespace pm
