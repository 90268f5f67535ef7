// The --script replay: events on their frames, presses through the hit test, names that
// match nothing, advert results, the window's size and focus, and the messages for malformed
// scripts and recordings cut short.
#include "platform/input/ScriptPlayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIRegistry.h"
#include "support/TempDir.h"

namespace pm {
namespace {

using Journal = std::vector<std::string>;

// Scripts go in through Load as JSON text, Step runs whole frames, and the tests then read the
// outcome from Input, from the button journal or from the player's own errors. The first Step of a
// test runs frame 0, so after Step(2) the events of frames 0 and 1 have been played and the next
// Step plays frame 2. Load a script before stepping to the frames it names.
class ScriptPlayerTest : public test::UIFixture {
protected:
    // The registry and the player are bound by their default member initializers, which run before
    // this body, so names can be registered here already.
    ScriptPlayerTest() {
        SceneObject* hud = MakeCanvas("HUD");
        spell = MakeButton("spell", hud, {100, 100});
        // The order of creation matters: a script reaches a child of this row by its index from 0,
        // so "alertButtonCanvas/0" is yes and "alertButtonCanvas/1" is no.
        SceneObject* row = MakeElement("row", hud, {640, 600}, {400, 60});
        MakeButton("yes", row, {100, 30});
        MakeButton("no", row, {300, 30});
        ok = MakeButton("ok", hud, {640, 300});
        registry.Register("spellButton1", &spell->sceneObject());
        registry.Register("alertButtonCanvas", row);
        registry.Register("levelOKButton", &ok->sceneObject());
        // The ok button can be reached by two names, the element name above and this operation
        // name; a script uses either in the same place.
        registry.RegisterOperation("ConsumeHeal", &ok->sceneObject());
        // Every button event with the frame it came in.
        for (Button* b : scene.FindObjectsOfType<Button>())
            b->onClick.AddListener([this] { frames.push_back(Time::frameCount()); });
    }
    // The assertion returns from this helper alone, so a test whose script is refused is marked as
    // failed but still runs the rest of its body.
    void Load(const std::string& json) {
        std::string error = player.LoadText(json, "test.json");
        ASSERT_EQ(error, "");
    }

    UIRegistry& registry = scene.Module<UIRegistry>();
    ScriptPlayer& player = scene.Module<ScriptPlayer>();
    Input& input = scene.Module<Input>();
    Button* spell;
    Button* ok;
    // One entry for each onClick, holding the frame number; a press or a release on its own adds
    // nothing here, though it does show in the journal.
    std::vector<int64_t> frames;
};

// Scripts measure y down from the top edge and Input measures it up from the bottom. On the 720
// pixel high test screen, 400 becomes 720 - 400 = 320 and 10 becomes 720 - 10 = 710.
TEST_F(ScriptPlayerTest, TouchesArriveOnTheirFrameInBottomLeftPixels) {
    Load(R"([{"frame": 2, "touch": "down", "finger": 0, "x": 500, "y": 400},
             {"frame": 3, "touch": "move", "finger": 0, "x": 520, "y": 400},
             {"frame": 3, "touch": "down", "finger": 1, "x": 10, "y": 10},
             {"frame": 5, "touch": "up", "finger": 0, "x": 520, "y": 400}])");
    // Runs frames 0 and 1, both before the first event, so no touch may be seen yet.
    Step(2);
    EXPECT_EQ(input.touchCount(), 0);
    Step();  // frame 2
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(500, 320));
    Step();  // frame 3
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(10, 710));
    // Frame 4 has no events and frame 5 lifts finger 0. Finger 1 is never lifted, yet the player
    // counts as finished: what matters is that no event is left to play, not that all fingers are
    // up.
    Step(2);  // frame 5
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.errors().empty());
}

TEST_F(ScriptPlayerTest, AFingerTouchFromTheScriptPressesAButtonToo) {
    // spellButton1 is centred at (100, 100) bottom-left, (100, 620) top-left.
    Load(R"([{"frame": 0, "touch": "down", "finger": 0, "x": 100, "y": 620},
             {"frame": 1, "touch": "up", "finger": 0, "x": 100, "y": 620}])");
    // The press falls on frame 0 and the lift on frame 1. The click comes from the lift, after the
    // release, which is the order the journal must show.
    Step(2);
    EXPECT_EQ(journal, (Journal{"press spell", "release spell", "click spell"}));
}

// A named press stays held until its release event, here from frame 1 to frame 3, while a click
// goes through press, release and click within its one frame.
TEST_F(ScriptPlayerTest, PressReleaseAndClickLandOnTheNamedElement) {
    Load(R"([{"frame": 1, "press": "spellButton1"},
             {"frame": 3, "release": "spellButton1"},
             {"frame": 4, "click": "alertButtonCanvas/1"},
             {"frame": 5, "click": "ConsumeHeal"}])");
    Step(2);
    EXPECT_EQ(journal, Journal{"press spell"});
    EXPECT_TRUE(spell->isPressed());
    EXPECT_EQ(input.touchCount(), 0);  // the game's touches never see it
    // Runs frames 2 to 5. The release on 3 completes the first click, then frames 4 and 5 bring
    // one whole click each.
    Step(4);
    EXPECT_EQ(journal, (Journal{"press spell", "release spell", "click spell", "press no",
                                "release no", "click no", "press ok", "release ok", "click ok"}));
    // Three clicks, so three entries: the press on frame 1 is absent because the listeners hang on
    // onClick.
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
    EXPECT_TRUE(player.errors().empty());
}

// A named event still has to get through the hit test, so knowing a button's name is not enough to
// press it. One button is blocked by a panel over it, the other by a parent group that is not
// shown.
TEST_F(ScriptPlayerTest, CoveredOrHiddenButtonsAreNotPressed) {
    SceneObject* top = MakeCanvas("Top", 1);
    // Centred on the ok button's own position (640, 300), so the point the script aims at lies
    // under the panel.
    MakePanel("cover", top, {640, 300}, {300, 300});
    SceneObject* hidden = MakeElement("hiddenGroup", MakeCanvas("Other"), {100, 100}, {10, 10});
    spell->sceneObject().SetParent(hidden);
    // The position is set anew after the change of parent: (5, 5) is half of the 10 by 10 group in
    // each direction.
    RectTransform::Of(spell->sceneObject()).anchoredPosition = {5, 5};
    hidden->AddComponent<CanvasGroup>()->SetShown(false);
    Load(R"([{"frame": 0, "click": "levelOKButton"}, {"frame": 0, "click": "spellButton1"}])");
    // Set up before the frame runs, because the warning is logged while the event is played, not
    // when the script is loaded.
    LogCapture log;
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "\"levelOKButton\" reached no button"));
    EXPECT_TRUE(player.errors().empty());  // not an error: a test may mean it
}

// Names are looked up when their event is played: this script loads without a complaint, and the
// two bad names turn into errors on frame 1. The row has children 0 and 1, so index 7 matches
// nothing.
TEST_F(ScriptPlayerTest, AnUnknownNameIsAnErrorThatNamesIt) {
    Load(R"([{"frame": 0, "click": "spellButton1"},
             {"frame": 1, "click": "spellButton9"},
             {"frame": 1, "press": "alertButtonCanvas/7"}])");
    LogCapture log;
    Step(2);
    // Both bad events of the same frame are recorded; the first does not stop the second from
    // being tried.
    ASSERT_EQ(player.errors().size(), 2u);
    EXPECT_EQ(player.errors()[0],
              "test.json: event 1 (frame 1): no UI element is named \"spellButton9\"");
    EXPECT_NE(player.errors()[1].find("\"alertButtonCanvas/7\""), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "spellButton9"));
    // Three entries are one click: press, release and click of the spell button on frame 0.
    EXPECT_EQ(journal.size(), 3u);  // the good click still happened
}

TEST_F(ScriptPlayerTest, AdvertResultsGoToTheHook) {
    Load(R"([{"frame": 1, "advert": "skipped"}, {"frame": 2, "advert": "finished"}])");
    std::vector<std::string> results;
    // The hook gets the result word as the script wrote it, and the frame is added here to show
    // that the call comes during the event's own frame.
    player.onAdvert = [&](std::string r) {
        results.push_back(r + "@" + std::to_string(Time::frameCount()));
    };
    Step(3);
    EXPECT_EQ(results, (std::vector<std::string>{"skipped@1", "finished@2"}));

    // Frames 0 to 2 have run, so frame 3 is the next one. Loading a new script does not start the
    // frame count again; an event for an earlier frame would not fit here.
    Load(R"([{"frame": 3, "advert": "failed"}])");
    // With no hook set, the result is dropped with a warning. This also lets go of the lambda,
    // which refers to a local of this test.
    player.onAdvert = nullptr;
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "no advert is listening"));
}

// The down and up states are each checked in the very frame of their event: frame 0 shows nothing,
// frame 1 the key going down, frame 2 the key going up.
TEST_F(ScriptPlayerTest, KeysArriveOnTheirFrame) {
    Load(
        R"([{"frame": 1, "key": "down", "name": "Left"}, {"frame": 2, "key": "up", "name": "Left"}])");
    Step();
    EXPECT_FALSE(input.GetKey("Left"));
    Step();
    EXPECT_TRUE(input.GetKeyDown("Left"));
    Step();
    EXPECT_TRUE(input.GetKeyUp("Left"));
}

// Buttons have down and up moments like keys, while an axis is a level that holds its last value
// until another event changes it. So rightx, set on frame 1, still reads -0.5 on frame 2.
TEST_F(ScriptPlayerTest, PadButtonsAndSticksArriveOnTheirFrame) {
    Load(
        R"([{"frame": 1, "pad": "down", "button": "a"}, {"frame": 1, "axis": "rightx", "value": -0.5},
             {"frame": 2, "pad": "up", "button": "a"}, {"frame": 2, "axis": "lefttrigger", "value": 1}])");
    Step();
    EXPECT_FALSE(input.GetPadButton("a"));
    Step();
    EXPECT_TRUE(input.GetPadButtonDown("a"));
    EXPECT_FALSE(input.GetKey("a")) << "a pad's A is not the keyboard's";
    EXPECT_EQ(input.GetPadAxis("rightx"), -0.5f);
    EXPECT_TRUE(input.padActive());
    Step();
    EXPECT_TRUE(input.GetPadButtonUp("a"));
    EXPECT_EQ(input.GetPadAxis("rightx"), -0.5f) << "a stick stays where it was put";
    EXPECT_EQ(input.GetPadAxis("lefttrigger"), 1.0f);
    // Frame 3 has no pad events. Both axes were left away from zero, so padActive does not simply
    // tell whether a stick or trigger is being held.
    Step();
    EXPECT_FALSE(input.padActive());
}

// Wheel events of one frame add up: x is 0 + 0.25 = 0.25 and y is -1.5 + 1 = -0.5. The sum lasts
// for that frame and is back at zero in the next. These numbers are exact in binary, so they can
// be compared without a tolerance.
TEST_F(ScriptPlayerTest, TheWheelTurnsOnItsFrame) {
    Load(R"([{"frame": 1, "wheel": [0, -1.5]}, {"frame": 1, "wheel": [0.25, 1]}])");
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0));
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.25f, -0.5f));
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0));
}

// A window reports its size and focus between frames: the frame that takes them is laid out
// for the new screen and its step already knows the game is away.
TEST_F(ScriptPlayerTest, SizeAndFocusChangeBeforeTheirFrameRuns) {
    Load(R"([{"frame": 2, "resize": [390, 844]},
             {"frame": 2, "touch": "down", "finger": 0, "x": 100, "y": 44},
             {"frame": 3, "focus": "lost"},
             {"frame": 5, "focus": "gained"}])");
    Screen& screen = scene.Module<Screen>();
    Step(2);
    EXPECT_EQ(screen.width(), 1280);
    // The time after frame 1, from which the rest of the test counts: frame 2 adds one DT, frames
    // 3 and 4 add none, frame 5 adds the second.
    const double before = Time::timeAsDouble();
    Step();  // frame 2
    EXPECT_EQ(screen.width(), 390);
    EXPECT_EQ(screen.height(), 844);
    ASSERT_EQ(input.touchCount(), 1);
    // The resize has to be applied before the touch of the same frame is converted: 844 - 44 =
    // 800, where the old height would give 720 - 44 = 676.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 800)) << "read on the new screen";
    EXPECT_NEAR(Time::timeAsDouble(), before + DT, 1e-9);
    Step(2);  // frames 3 and 4, away
    EXPECT_TRUE(scene.Module<WindowEvents>().away());
    EXPECT_NEAR(Time::timeAsDouble(), before + DT, 1e-9) << "no time passes while away";
    // Frames are still counted while away, though game time stands still; otherwise the event on
    // frame 5 that brings the focus back would never come due.
    Step();  // frame 5
    EXPECT_FALSE(scene.Module<WindowEvents>().away());
    EXPECT_NEAR(Time::timeAsDouble(), before + 2 * DT, 1e-9);
    EXPECT_TRUE(player.finished());
}

// A recording is written as the run goes; a crash may cut it anywhere, even inside a line.
TEST_F(ScriptPlayerTest, ARecordingCutShortReadsAsTheEventsItHoldsWhole) {
    // A whole recording, with a header first, three events and a final part. The loop below cuts
    // it after every possible character from the end of the header on.
    const std::string whole =
        "[\n{\"header\":{\"seed\":7}},\n"
        "{\"frame\":3,\"touch\":\"down\",\"finger\":0,\"x\":10.5,\"y\":20.0},\n"
        "{\"frame\":4,\"resize\":[390,844]},\n"
        "{\"frame\":6,\"key\":\"down\",\"name\":\"Left\"},\n"
        "{\"final\":{\"frames\":9,\"hash\":\"0123456789abcdef\"}}\n]\n";
    const std::vector<int64_t> frames = {3, 4, 6};
    // The search stops at the brace that closes the header line, and adding 2 takes in that brace
    // and its comma. The shortest text tried is therefore a complete header with no events.
    const size_t headerEnd = whole.find("},\n") + 2;
    // The longest text lacks just the last newline. It is the one pass that contains the closing
    // bracket, and so the one where cut must be false.
    for (size_t length = headerEnd; length < whole.size(); ++length) {
        const std::string text = whole.substr(0, length);
        SCOPED_TRACE(text);
        std::vector<ScriptEvent> events;
        bool cut = false;
        // A cut recording is no error: the message stays empty and the loss is reported through
        // the flag, which starts as false in each pass.
        ASSERT_EQ(ScriptPlayer::Parse(text, "rec.json", events, {}, &cut), "");
        const bool closed = text.find("\n]") != std::string::npos;
        EXPECT_EQ(cut, !closed);
        ASSERT_LE(events.size(), frames.size());
        // What was read must be the first events in their order, with none skipped: frame 3, then
        // 4, then 6.
        for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].frame, frames[i]);
        // Every event whose line was written whole is there.
        size_t wholeLines = 0;
        // Counts event lines whose closing brace lies inside the cut text. Events hold no inner
        // braces, so the first one found ends the event; it counts even when the comma after it is
        // missing. Header and final lines do not start with "frame" and are left out.
        for (size_t at = whole.find("\n{\"frame\""); at != std::string::npos;
             at = whole.find("\n{\"frame\"", at + 1))
            wholeLines += whole.find('}', at) < length ? 1 : 0;
        EXPECT_EQ(events.size(), wholeLines);
    }
    // A plain script broken the same way is an error, as before.
    std::vector<ScriptEvent> events;
    // Here there is no header and no flag to report a cut through, so the unfinished array must
    // come back as a message.
    EXPECT_NE(ScriptPlayer::Parse("[{\"frame\": 1, \"click\": \"a\"},", "s", events), "");
}

// Each script is loaded for real and its message searched for a fragment. A script accepted by
// mistake gives an empty message, which contains no fragment, so that fails too.
TEST_F(ScriptPlayerTest, MalformedScriptsAreRefusedWithTheEventIndex) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Event numbers in the messages count from 0. The big numbers sit at integer limits:
    // 2147483648 is one past the signed 32-bit range, 10000000000000000000 fits in 64 bits only
    // without a sign, and 18446744073709551615 is the largest unsigned 64-bit value, which would
    // read as -1 if taken as signed. 1e19 is refused for another reason: written with an exponent,
    // it is not a whole number to the parser.
    const Case cases[] = {
        {"[{\"frame\": 1,", "test.json: line 1, column"},
        {R"({"frame": 1})", "test.json: a script is a JSON array of events, found object"},
        {R"([{"frame": 0, "click": "a"}, 5])", "test.json: event 1: expected an object"},
        {R"([{"click": "a"}])", "test.json: event 0: missing \"frame\""},
        {R"([{"frame": -1, "click": "a"}])", "event 0: \"frame\" must be a whole number from 0"},
        {R"([{"frame": 1.5, "click": "a"}])", "event 0: \"frame\" must be a whole number"},
        {R"([{"frame": 1}])", "event 0: needs one of \"touch\""},
        {R"([{"frame": 1, "press": "a", "click": "a"}])", "has both \"click\" and \"press\""},
        {R"([{"frame": 1, "fram": 2, "click": "a"}])", "unknown key \"fram\""},
        {R"([{"frame": 1, "click": ""}])", "\"click\" needs the name of a UI element"},
        {R"([{"frame": 1, "click": 3}])", "\"click\" must be a string"},
        {R"([{"frame": 1, "click": "a", "x": 3}])", "\"x\" does not belong to a \"click\" event"},
        {R"([{"frame": 1, "touch": "tap", "finger": 0, "x": 1, "y": 1}])",
         "\"touch\" must be \"down\", \"move\" or \"up\", not \"tap\""},
        {R"([{"frame": 1, "touch": "down", "x": 1, "y": 1}])", "missing \"finger\""},
        {R"([{"frame": 1, "touch": "down", "finger": -2, "x": 1, "y": 1}])",
         "\"finger\" must be a whole number from 0"},
        {R"([{"frame": 1, "touch": "down", "finger": 0, "x": "1", "y": 1}])",
         "\"x\" must be a number"},
        {R"([{"frame": 1, "touch": "down", "finger": 0, "x": 1}])", "missing \"y\""},
        {R"([{"frame": 1, "advert": "closed"}])", "\"advert\" must be \"finished\""},
        {R"([{"frame": 1, "key": "down"}])", "a key event needs a \"name\""},
        {R"([{"frame": 1, "key": "pressed", "name": "A"}])", "\"key\" must be \"down\" or \"up\""},
        // Numbers a run cannot reach, which used to wrap around on the way in.
        {R"([{"frame": 0, "click": "a"}, {"frame": 10000000000000000000, "click": "a"}])",
         "event 1: \"frame\" 10000000000000000000 is beyond the last frame a script may reach"},
        {R"([{"frame": 0, "click": "a"}, {"frame": 10000001, "click": "a"}])",
         "event 1: \"frame\" 10000001 is beyond the last frame a script may reach (10000000)"},
        // Out of order, a release could come before its press and leave a finger held.
        {R"([{"frame": 5, "touch": "down", "finger": 0, "x": 1, "y": 1},
             {"frame": 9, "click": "a"},
             {"frame": 2, "touch": "up", "finger": 0, "x": 1, "y": 1}])",
         "test.json: event 2: frame 2 comes after frame 9 of event 1; events must be in frame "
         "order"},
        {R"([{"frame": 2147483648, "click": "a"}])", "event 0: \"frame\" 2147483648 is beyond"},
        {R"([{"frame": 1e19, "click": "a"}])", "event 0: \"frame\" must be a whole number"},
        {R"([{"frame": 1, "touch": "down", "finger": 18446744073709551615, "x": 1, "y": 1}])",
         "\"finger\" must be a whole number from 0"},
        {R"([{"frame": 1, "touch": "down", "finger": 0, "x": 1e300, "y": 1}])",
         "event 0: \"x\" 1e+300 is out of range"},
        {R"([{"frame": 1, "touch": "down", "finger": 0, "x": 1, "y": -2000000}])",
         "event 0: \"y\" -2000000 is out of range"},
        {R"([{"frame": 1, "wheel": 1}])", "\"wheel\" must be [x, y]"},
        {R"([{"frame": 1, "wheel": [0, "1"]}])", "\"wheel\" must be [x, y]"},
        {R"([{"frame": 1, "wheel": [0, 1e300]}])", "\"wheel\" 1e+300 is out of range"},
        {R"([{"frame": 1, "wheel": [0, 1], "x": 3}])", "\"x\" does not belong to a \"wheel\""},
        {R"([{"frame": 1, "resize": [844]}])", "\"resize\" must be [width, height]"},
        {R"([{"frame": 1, "resize": [0, 390]}])", "\"resize\" must be [width, height]"},
        {R"([{"frame": 1, "resize": [844.5, 390]}])", "\"resize\" must be [width, height]"},
        {R"([{"frame": 1, "resize": [20000, 390]}])", "whole pixels from 1 to 16384"},
        {R"([{"frame": 1, "focus": "away"}])", "\"focus\" must be \"lost\" or \"gained\""},
        {R"([{"frame": 1, "focus": true}])", "\"focus\" must be a string"},
        {R"([{"frame": 1, "focus": "lost", "resize": [1, 1]}])",
         "has both \"focus\" and \"resize\""},
        {R"([{"frame": 0, "pad": "down", "button": "a"}, {"frame": 1, "pad": "down", "button": "z"}])",
         "event 1: no pad button is named \"z\""},
        {R"([{"frame": 1, "pad": "held", "button": "a"}])", "\"pad\" must be \"down\" or \"up\""},
        {R"([{"frame": 1, "pad": "down"}])", "a pad event needs a \"button\""},
        {R"([{"frame": 1, "pad": "down", "button": "a", "value": 1}])",
         "\"value\" does not belong to a \"pad\" event"},
        {R"([{"frame": 1, "axis": "leftz", "value": 0}])",
         "event 0: no pad axis is named \"leftz\""},
        {R"([{"frame": 1, "axis": "leftx", "value": 1.01}])",
         "event 0: \"value\" 1.01 is out of range (-1 to 1)"},
        {R"([{"frame": 1, "axis": "righty", "value": -1e300}])", "is out of range (-1 to 1)"},
        {R"([{"frame": 1, "axis": "leftx"}])", "an axis event needs a number \"value\""},
        {R"([{"frame": 1, "axis": "leftx", "value": "1"}])", "an axis event needs a number"},
    };
    for (const Case& c : cases) {
        // Adds the script's text to a failure, since every case fails on the same line.
        SCOPED_TRACE(c.json);
        std::string error = player.LoadText(c.json, "test.json");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A refused script leaves the loaded one alone.
    Load(R"([{"frame": 0, "click": "spellButton1"}])");
    // The array is well formed but its entry is not an event. No frame has run yet, so the click
    // loaded just before is still due on frame 0, and its press, release and click must all
    // arrive.
    EXPECT_NE(player.LoadText("[5]", "test.json"), "");
    Step();
    EXPECT_EQ(journal.size(), 3u);
}

// The check on key names is optional and is applied at load time, so a misspelt key is refused
// before any frame runs.
TEST_F(ScriptPlayerTest, UnknownKeyNamesAreRefusedOnceTheWindowSystemsNamesAreKnown) {
    const char* script =
        R"([{"frame": 1, "key": "down", "name": "Left"}, {"frame": 2, "key": "down", "name": "Lefft"}])";
    EXPECT_EQ(player.LoadText(script, "k.json"), "") << "without a check any name passes";
    // Set after the first load, so the same script passes without the check and fails with it.
    // Event 0 uses a known name and must stay out of the message.
    player.keyNameCheck = [](const std::string& name) { return name == "Left"; };
    std::string error = player.LoadText(script, "k.json");
    EXPECT_NE(error.find("k.json: event 1: no key is named \"Lefft\""), std::string::npos) << error;
    EXPECT_EQ(error.find("event 0"), std::string::npos) << error;
}

// The upper limit is inclusive: 10000000 is read, while 10000001 is refused in the table of
// malformed scripts above.
TEST_F(ScriptPlayerTest, TheLastReachableFrameIsAccepted) {
    std::vector<ScriptEvent> events;
    EXPECT_EQ(ScriptPlayer::Parse(R"([{"frame": 10000000, "click": "a"}])", "s", events), "");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, ScriptPlayer::MAX_FRAME);
}

// Reading goes on past a bad event, so one load lists every mistake, here events 1 and 2. The good
// event 0 must not be mentioned.
TEST_F(ScriptPlayerTest, EveryBadEventIsReported) {
    std::string error = player.LoadText(
        R"([{"frame": 0, "click": "a"}, {"frame": "x", "click": "b"}, {"frame": 1}])", "s.json");
    EXPECT_NE(error.find("s.json: event 1:"), std::string::npos) << error;
    EXPECT_NE(error.find("s.json: event 2:"), std::string::npos) << error;
    EXPECT_EQ(error.find("event 0:"), std::string::npos) << error;
}

TEST_F(ScriptPlayerTest, LoadsFromAFileAndNamesAMissingOne) {
    test::TempDir dir;
    std::string path = dir.str() + "/run.json";
    // The stream is a temporary that ends with this statement, which writes out and closes the
    // file before Load reads it.
    std::ofstream(path) << R"([{"frame": 0, "click": "spellButton1"}])";
    EXPECT_EQ(player.Load(path), "");
    EXPECT_EQ(player.lastFrame(), 0);
    std::string missing = dir.str() + "/none.json";
    EXPECT_EQ(player.Load(missing),
              missing + ": cannot read the script file: no such file or directory");
    // A folder or a pipe is refused at once, not read (or waited on) forever.
    EXPECT_EQ(player.Load(dir.str()),
              dir.str() + ": cannot read the script file: it is a folder, not a file");
    const std::string pipe = dir.str() + "/pipe.json";
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. Load must therefore find out what kind of file it has before such an open, or
    // this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(player.Load(pipe),
              pipe + ": cannot read the script file: it is not a plain file (a pipe or a device)");
}

}  // namespace
}  // namespace pm
