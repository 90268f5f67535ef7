// The touch controls on the whole game scene: drags into moves, the floating stick, the pinch,
// fingers on buttons, the panel shake, spell drags and taps, and the desktop keys and wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/CameraFraming.h"
#include "input/Controls.h"
#include "input/SpellInfo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

using Direction = Controls::Direction;

// Plays the controls on a loaded level: the helpers queue raw touches, keys and wheel turns, a
// step lets the game read them, and the tests look at the player's direction, the camera's size,
// the stick, the spell panel and the number of spells fired. Queued input has no effect until a
// step runs, so a finger's down and its move go into separate frames. Play() comes before anything
// that uses the controls, because it starts the game, loads a level, skips the intro and sets the
// camera's turn to 0. Two static direction functions are tested without a scene.
class ControlsTest : public test::GameFixture {
protected:
    // A level after its intro, with the camera unturned.
    Controls& Play(int levelIndex = 1) {
        Start();
        return Load(levelIndex);
    }
    // Needs Start() to have run. Kept apart from Play() so that a test can go from level to level
    // within one game.
    Controls& Load(int levelIndex) {
        engine->LoadLevelSection(levelIndex, 0);
        SkipIntro();
        TurnCamera(0);
        return *engine->controls;
    }
    // UpdateCamera() applies the angle at once, so a drag queued straight afterwards is already
    // read with the new turn.
    void TurnCamera(int degrees) {
        engine->camera.angle2 = degrees;
        engine->camera.UpdateCamera();
    }
    Controls& controls() { return *engine->controls; }
    Player& player() { return *engine->player; }
    Camera& camera() { return *Camera::main(scene); }
    Input& input() { return scene.Module<Input>(); }

    void Down(int finger, glm::vec2 p) { input().QueueTouch(finger, TouchAction::DOWN, p.x, p.y); }
    void MoveTo(int finger, glm::vec2 p) {
        input().QueueTouch(finger, TouchAction::MOVE, p.x, p.y);
    }
    void Up(int finger, glm::vec2 p) { input().QueueTouch(finger, TouchAction::UP, p.x, p.y); }
    // One finger goes down at `from`, and moves by `by` the frame after.
    void Drag(int finger, glm::vec2 from, glm::vec2 by) {
        // The down gets a frame of its own so that the drag is measured from `from`. The finger is
        // still down at the end, and the caller lifts it with Lift().
        Down(finger, from);
        Step();
        MoveTo(finger, from + by);
        Step();
    }
    void Lift(int finger, glm::vec2 at = CENTRE) {
        Up(finger, at);
        Step();
    }
    // Sends one change and runs one frame, so a key stays held from the call with true until the
    // call with false.
    void Key(const std::string& name, bool down) {
        input().QueueKey(name, down);
        Step();
    }

    // In screen pixels, so the result can be used as a touch position or compared with one.
    static glm::vec2 CentreOf(const Component& c) {
        return RectTransform::Of(c.sceneObject()).screenCenter();
    }

    inline static const glm::vec2 CENTRE{640, 360};  // the open play field of 1280 x 720
};

// ---------------------------------------------------------------- directions

TEST(ControlsDirectionTest, ADragMustExceedTheThresholdAndTheLongerAxisWins) {
    struct Case {
        glm::vec2 v;
        Direction want;
    };
    // The length of the drag is held against 40, not its single axes: {30, 30} is 42.4 long and
    // counts although neither axis reaches 40. Exactly 40 is still too short. The larger axis then
    // picks the direction, so {-41, 40.9} goes left by a tenth of a pixel.
    for (Case c : {Case{{40, 0}, Direction::Unknown}, Case{{0, -40}, Direction::Unknown},
                   Case{{40.1f, 0}, Direction::Right}, Case{{-40.1f, 0}, Direction::Left},
                   Case{{0, 40.1f}, Direction::Up}, Case{{3, -41}, Direction::Down},
                   Case{{28.28f, 28.28f}, Direction::Unknown},  // 39.99 long
                   // Equal axes count as up or down.
                   Case{{30, 30}, Direction::Up}, Case{{-30, 30}, Direction::Up},
                   Case{{30, -30}, Direction::Down}, Case{{-30, -30}, Direction::Down},
                   Case{{-41, 40.9f}, Direction::Left}}) {
        EXPECT_EQ(Controls::DirectionByVector(c.v), c.want) << c.v.x << "," << c.v.y;
    }
}

TEST(ControlsDirectionTest, TurningByTheCamera) {
    struct Case {
        float degrees;
        glm::vec2 v, want;
    };
    // A positive angle turns the vector clockwise: at 90 degrees up (0, 1) becomes right (1, 0),
    // and right becomes down (0, -1). Whole turns drop out, so 450 acts as 90 and 270 as -90.
    for (Case c :
         {Case{0, {3, 4}, {3, 4}}, Case{90, {0, 1}, {1, 0}}, Case{90, {1, 0}, {0, -1}},
          Case{180, {0, 1}, {0, -1}}, Case{-90, {0, 1}, {-1, 0}}, Case{270, {0, 1}, {-1, 0}},
          Case{450, {0, 1}, {1, 0}}, Case{45, {0, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}}}) {
        glm::vec2 got = Controls::TurnByCamera(c.v, c.degrees);
        EXPECT_NEAR(got.x, c.want.x, 1e-6) << c.degrees;
        EXPECT_NEAR(got.y, c.want.y, 1e-6) << c.degrees;
    }
    // Quarter turns keep a threshold drag exactly at the threshold.
    EXPECT_EQ(Controls::DirectionByVector(Controls::TurnByCamera({0, 40}, 90)), Direction::Unknown);
    // Were a quarter turn not exact, rounding could push the length just over 40 and make a move
    // out of a drag that is too short.
    EXPECT_EQ(Controls::DirectionByVector(Controls::TurnByCamera({0, 40}, 180)),
              Direction::Unknown);
}

TEST_F(ControlsTest, TheCameraTurnIsReadFromTheCamera) {
    Controls& k = Play();
    for (int degrees : {0, 90, 180, -90, 15, -15}) {
        TurnCamera(degrees);
        float turn = k.CameraTurn();
        // The same turn may be read a whole circle away, such as 270 for -90. The remainder by 360
        // makes that difference 0, so what is compared is the turn and not the way it is written.
        float diff = std::remainder(turn - static_cast<float>(degrees), 360.0f);
        EXPECT_EQ(diff, 0.0f) << degrees << " read as " << turn;
    }
}

TEST_F(ControlsTest, DragThresholdSquashesOrMoves) {
    Play();
    // Paused: the idle bob does not overwrite the squash, and the jump stays where it began.
    Time::SetTimeScale(0);
    struct Case {
        float dx;
        GridPos want;
        float squash;  // the player's height scale after a short drag
    };
    // The squash grows with the drag, taking 0.05 off the height for 20 pixels and 0.1 for 40.
    // Just past 40 the drag turns into a move; a squash of 0 in the table means the height is not
    // checked.
    for (Case c : {Case{20, {0, 0}, 0.95f}, Case{40, {0, 0}, 0.9f}, Case{40.1f, {1, 0}, 0},
                   Case{-40.1f, {-1, 0}, 0}}) {
        Drag(0, CENTRE, {c.dx, 0});
        EXPECT_EQ(player().movementDirection, c.want) << c.dx;
        if (c.squash > 0) {
            EXPECT_NEAR(player().sceneObject().localScale.y, c.squash, 1e-5) << c.dx;
        }
        Lift(0, CENTRE + glm::vec2(c.dx, 0));
        EXPECT_EQ(player().movementDirection, (GridPos{0, 0})) << "lifting stops, " << c.dx;
    }
}

TEST_F(ControlsTest, DragsFollowTheCameraTurn) {
    Play();
    struct Case {
        int turn;
        glm::vec2 drag;
        GridPos want;
    };
    // With the camera at 90, an upward drag (0, 100) turns into (100, 0) and moves the player
    // along x. The diagonal {70, 70} has equal axes and therefore counts as up.
    for (Case c : {Case{0, {0, 100}, {0, 1}}, Case{0, {100, 0}, {1, 0}}, Case{0, {70, 70}, {0, 1}},
                   Case{0, {-70, -70}, {0, -1}}, Case{90, {0, 100}, {1, 0}},
                   Case{90, {100, 0}, {0, -1}}, Case{180, {0, 100}, {0, -1}},
                   Case{180, {-100, 0}, {1, 0}}, Case{-90, {0, 100}, {-1, 0}}}) {
        TurnCamera(c.turn);
        Drag(0, CENTRE, c.drag);
        EXPECT_EQ(player().movementDirection, c.want)
            << c.turn << ": " << c.drag.x << "," << c.drag.y;
        const Controls::ControlTouch& r = controls().controlTouches[0];
        EXPECT_EQ(r.delta, c.drag);  // kept before the turn
        Lift(0, CENTRE + c.drag);
    }
}

TEST_F(ControlsTest, HoldingADragKeepsJumpingUntilTheFingerLifts) {
    Play();
    GridPos start = player().position;
    Drag(0, CENTRE, {100, 0});
    // No touch event arrives in this half second, so the jumps must come from the direction that
    // was kept, not from new moves.
    StepSeconds(0.5);  // the finger stays down without moving
    EXPECT_GT(player().position.x, start.x);
    EXPECT_EQ(player().movementDirection, (GridPos{1, 0}));
    Lift(0, CENTRE + glm::vec2(100, 0));
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
    EXPECT_FALSE(controls().HasActiveTouch());
    // A free touch slot has an infinite origin, so no point on the screen can be taken for the
    // start of a drag.
    EXPECT_TRUE(std::isinf(controls().controlTouches[0].origin.x));
}

// ---------------------------------------------------------------- the floating stick

TEST_F(ControlsTest, TheStickAppearsUnderTheFingerAndFadesOnRealTime) {
    Controls& k = Play();
    const glm::vec2 at{400, 300};
    Down(0, at);
    Step();
    EXPECT_EQ(k.moveArea->color.a, 0.5f);
    EXPECT_EQ(k.moveHandle->color.a, 0.5f);
    EXPECT_NEAR(glm::length(CentreOf(*k.moveArea) - at), 0, 0.01);
    // 300 pixels out is well past the knob's reach, so it stops at 120 in the same direction. The
    // later move of 60 is within reach and puts the knob right under the finger.
    MoveTo(0, at + glm::vec2(300, 0));
    Step();
    // The knob follows the finger up to 120 pixels out; the ring stays where it went down.
    EXPECT_NEAR(glm::length(CentreOf(*k.moveHandle) - (at + glm::vec2(120, 0))), 0, 0.01);
    EXPECT_NEAR(glm::length(CentreOf(*k.moveArea) - at), 0, 0.01);
    MoveTo(0, at + glm::vec2(0, 60));
    Step();
    EXPECT_NEAR(glm::length(CentreOf(*k.moveHandle) - (at + glm::vec2(0, 60))), 0, 0.01);

    Lift(0, at);
    Time::SetTimeScale(0);  // the death pause: the stick still fades
    Step(6);                // 0.1 s at 3 per second
    // Six frames take 3 x 0.1 = 0.3 off the alpha of 0.5 and leave 0.2, although game time stands
    // still.
    EXPECT_NEAR(k.moveArea->color.a, 0.5f - 3 * 6 * static_cast<float>(DT), 1e-4);
    // Ten frames more would take off another 0.5, so the alpha has to stop at exactly 0 and not
    // run below it.
    Step(10);
    EXPECT_EQ(k.moveArea->color.a, 0.0f);
    EXPECT_EQ(k.moveHandle->color.a, 0.0f);
}

// ---------------------------------------------------------------- fingers that are not tracked

TEST_F(ControlsTest, AThirdFingerIsIgnored) {
    Controls& k = Play();
    // Fingers 0 and 1 are tracked and finger 2 is not: its long drag neither moves the player nor
    // brings up the stick.
    Drag(2, CENTRE, {0, 100});
    EXPECT_FALSE(k.HasActiveTouch());
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
    EXPECT_EQ(k.moveArea->color.a, 0.0f);
    // Beside a tracked finger it changes nothing either.
    Down(0, CENTRE);
    Step();
    // Finger 2 is still down from the drag above. Its move must not be credited to finger 0, which
    // has not moved since it went down.
    MoveTo(2, CENTRE + glm::vec2(-100, 0));
    Step();
    EXPECT_TRUE(k.controlTouches[0].isActive);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
}

TEST_F(ControlsTest, ATouchBeginningOnAButtonIsNotTracked) {
    Controls& k = Play();
    for (Button* b : {k.spellButton1.get(), k.menuButton.get()}) {
        glm::vec2 at = CentreOf(*b);
        // The finger ends 150 pixels above the button's centre. What decides is where it went
        // down, so leaving the button does not turn the touch into a drag.
        Drag(0, at, {0, 150});
        EXPECT_FALSE(k.HasActiveTouch()) << b->sceneObject().name();
        EXPECT_EQ(player().movementDirection, (GridPos{0, 0})) << b->sceneObject().name();
        Lift(0, at + glm::vec2(0, 150));
    }
    // The same drag from the open field moves.
    Drag(0, CENTRE, {0, 150});
    EXPECT_EQ(player().movementDirection, (GridPos{0, 1}));
}

TEST_F(ControlsTest, AFingerTheScreenForgetsLetsGo) {
    Controls& k = Play();
    Drag(0, CENTRE, {100, 0});
    ASSERT_EQ(player().movementDirection, (GridPos{1, 0}));
    // No UP is queued here. The controls have to notice that the finger is gone from the input and
    // stop the player, who would otherwise go on jumping.
    input().Clear();  // the window lost focus
    Step();
    EXPECT_FALSE(k.HasActiveTouch());
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
}

TEST_F(ControlsTest, CancelAllTouchesForgetsFingersAndTheSpell) {
    Controls& k = Play();
    Drag(0, CENTRE, {100, 0});
    // Set by hand to stand for a held spell, so that the cancel has both a drag and an attack to
    // clear.
    k.isAttacking = true;
    k.CancelAllTouches();
    EXPECT_FALSE(k.HasActiveTouch());
    EXPECT_FALSE(k.isAttacking);
    EXPECT_FALSE(k.selectedSpell);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
    // The input still has this finger down, but a cancelled finger is not picked up again by
    // moving.
    MoveTo(0, CENTRE + glm::vec2(0, 100));  // the same finger goes on: nothing follows
    Step();
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
}

// ---------------------------------------------------------------- pinch

TEST_F(ControlsTest, PinchZoomsWithinItsLimits) {
    Controls& k = Play();
    struct Case {
        float apart;  // the fingers' distance after the move; they start 200 apart
        float want;
    };
    // The size is the starting size times the old distance over the new one, held between 4 and
    // 18. From 200 apart, 400 gives 10 x 200 / 400 = 5; 600 would give 3.3 and stops at 4; 100
    // would give 20 and stops at 18.
    for (Case c :
         {Case{300, 10 * 200.0f / 300}, Case{400, 5}, Case{600, 4}, Case{100, 18}, Case{200, 10}}) {
        camera().orthographicSize = 10;
        Down(0, CENTRE - glm::vec2(100, 0));
        Down(1, CENTRE + glm::vec2(100, 0));
        Step();
        const glm::vec2 up{0, 50};  // both move, so the same distance is a move too
        MoveTo(0, CENTRE - glm::vec2(c.apart / 2, 0) + up);
        MoveTo(1, CENTRE + glm::vec2(c.apart / 2, 0) + up);
        Step();
        EXPECT_NEAR(camera().orthographicSize, c.want, 1e-4) << c.apart;
        // The size at the start of the pinch is kept, and the zoom is worked out from it, so small
        // moves do not multiply up frame by frame.
        EXPECT_EQ(k.originalZoom, 10);
        EXPECT_EQ(player().movementDirection, (GridPos{0, 0})) << "a pinch never moves";
        Up(0, CENTRE);
        Up(1, CENTRE);
        Step();
    }
    // The finger listed first drives the pinch: the second one moving alone changes nothing.
    camera().orthographicSize = 10;
    Down(0, CENTRE - glm::vec2(100, 0));
    Down(1, CENTRE + glm::vec2(100, 0));
    Step();
    // This puts the fingers 400 apart, which would halve the size if the second finger counted by
    // itself.
    MoveTo(1, CENTRE + glm::vec2(300, 0));
    Step();
    EXPECT_EQ(camera().orthographicSize, 10);
    MoveTo(0, CENTRE - glm::vec2(99, 0));
    Step();
    // One pixel of movement by the first finger brings in the second one's new place as well: 99 +
    // 300 = 399 pixels apart, so the size drops to about 5.
    EXPECT_NEAR(camera().orthographicSize, 10 * 200.0f / 399, 1e-4);
}

TEST_F(ControlsTest, PinchingWithoutZoomDragsInstead) {
    Controls& k = Play();
    k.controlsState.canZoom = false;  // as in the tutorial
    camera().orthographicSize = 10;
    Down(0, CENTRE - glm::vec2(100, 0));
    Down(1, CENTRE + glm::vec2(100, 0));
    Step();
    MoveTo(0, CENTRE - glm::vec2(300, 0));
    Step();
    EXPECT_EQ(camera().orthographicSize, 10);
    EXPECT_EQ(player().movementDirection, (GridPos{-1, 0}));
    // Finger 1 is measured from its own starting point, 200 pixels straight up, and its direction
    // replaces the one finger 0 gave while still held to the left.
    MoveTo(1, CENTRE + glm::vec2(100, 200));
    Step();
    EXPECT_EQ(player().movementDirection, (GridPos{0, 1}));
}

// ---------------------------------------------------------------- the selected-spell panel

TEST_F(ControlsTest, ShakeSwingsThePanelAndItsLastFrameTakesNoTouch) {
    Controls& k = Play();
    RectTransform& panel = RectTransform::Of(k.selectedSpellCanvas->sceneObject());
    const float rest = panel.anchoredPosition.x;
    int pulses = fakes.haptics->pulses;
    k.ShakeSelectedSpell();
    EXPECT_EQ(fakes.haptics->pulses, pulses + 1);
    float lowest = rest, highest = rest;
    int frames = 0;
    // The limit of 100 frames keeps the test from hanging if the shake does not come to an end.
    while (k.selectedSpellShakeProgress < 1 && frames < 100) {
        Step();
        ++frames;
        float x = panel.anchoredPosition.x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (k.selectedSpellShakeProgress < 1) {
            // Two swings, left first: out by 10 at 1/8 and 3/8 of each half, at rest between.
            float q = std::fmod(k.selectedSpellShakeProgress, 0.5f) / 0.5f;
            // q runs from 0 to 1 within one swing. At a progress of 0.125, q is 0.25 and the panel
            // is 10 to the left; at 0.25 it passes its rest position; at 0.375, q is 0.75 and it
            // is 10 to the right. From 0.5 on the same swing is repeated.
            float want = q < 0.25f   ? -40 * q
                         : q < 0.75f ? -10 + 40 * (q - 0.25f)
                                     : 10 - 40 * (q - 0.75f);
            EXPECT_NEAR(x, rest + want, 1e-3) << k.selectedSpellShakeProgress;
        }
    }
    // 0.3 s is 18 frames of 1/60 s, give or take one for rounding in the progress.
    EXPECT_NEAR(frames, 0.3 / DT, 1.01);  // 0.3 s of game time
    EXPECT_GE(lowest, rest - 10);
    EXPECT_LE(highest, rest + 10);
    // With 18 frames none falls exactly on a peak. Frame 2 comes closest on the left, with q =
    // 0.222 and an offset of -8.9, so the test asks for 8 and not for the full 10.
    EXPECT_LT(lowest, rest - 8);  // it swung out both ways
    EXPECT_GT(highest, rest + 8);
    // Compared exactly: the last frame puts the panel back at its starting place, so repeated
    // shakes cannot make it drift.
    EXPECT_EQ(panel.anchoredPosition.x, rest);
    EXPECT_TRUE(std::isinf(k.selectedSpellShakePosition));

    // A finger going down in the frame the shake ends is never tracked.
    k.ShakeSelectedSpell();
    // Close enough to the end that the next frame, worth about 0.056, finishes the shake in the
    // same step that reads the finger going down.
    k.selectedSpellShakeProgress = 0.99f;
    Down(0, CENTRE);
    Step();
    EXPECT_EQ(k.selectedSpellShakeProgress, 1.0f);
    EXPECT_FALSE(k.HasActiveTouch());
    // Tracking begins with a finger-down, so the move in a later frame does not make up for the
    // one that was missed.
    MoveTo(0, CENTRE + glm::vec2(100, 0));
    Step();
    EXPECT_FALSE(k.HasActiveTouch());
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
}

TEST_F(ControlsTest, PressingASpellButtonShowsTheSelectedSpellPanel) {
    Controls& k = Play();
    glm::vec2 button = CentreOf(*k.spellButton1);
    // Finger 0 stays down and dragged through the whole test, so the stop below comes from the
    // press on the button and not from a lift.
    Drag(0, CENTRE, {100, 0});
    ASSERT_EQ(player().movementDirection, (GridPos{1, 0}));
    Down(1, button);
    Step();
    EXPECT_TRUE(Shown(k.selectedSpellCanvas));
    EXPECT_TRUE(k.selectedSpellCanvas->blocksRaycasts);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));  // the press stops the move
    Lift(1, button);
    EXPECT_FALSE(Shown(k.selectedSpellCanvas));
    EXPECT_FALSE(k.selectedSpellCanvas->blocksRaycasts);
    EXPECT_FALSE(k.isAttacking);
}

// ---------------------------------------------------------------- keyboard and wheel

TEST_F(ControlsTest, ArrowsAndLettersMoveLikeADrag) {
    Play();
    struct Case {
        int turn;
        const char* key;
        GridPos want;
    };
    // Keys go through the same camera turn as drags: with the camera at 90, Up moves the player
    // along positive x, and at 180, D moves toward negative x.
    for (Case c : {Case{0, "Right", {1, 0}}, Case{0, "A", {-1, 0}}, Case{0, "W", {0, 1}},
                   Case{0, "Down", {0, -1}}, Case{90, "Up", {1, 0}}, Case{180, "D", {-1, 0}}}) {
        TurnCamera(c.turn);
        Key(c.key, true);
        EXPECT_EQ(player().movementDirection, c.want) << c.turn << " " << c.key;
        Key(c.key, false);
        EXPECT_EQ(player().movementDirection, (GridPos{0, 0})) << c.key;
    }
}

TEST_F(ControlsTest, AHeldKeyKeepsJumpingAndLettingGoFallsBackToTheKeyStillHeld) {
    Play();
    GridPos start = player().position;
    Key("Right", true);
    StepSeconds(0.5);
    EXPECT_GT(player().position.x, start.x);
    // The key pressed last wins while Right is still held, and letting go of it brings Right back
    // without a new press.
    Key("Up", true);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 1}));
    Key("Up", false);
    EXPECT_EQ(player().movementDirection, (GridPos{1, 0}));
    Key("Right", false);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
}

TEST_F(ControlsTest, NumberKeysHoldTheShownSpellButtons) {
    Controls& k = Play();  // level 1: only the first spell button is shown
    Key("1", true);
    EXPECT_TRUE(Shown(k.selectedSpellCanvas));
    Key("1", false);
    EXPECT_FALSE(Shown(k.selectedSpellCanvas));
    // The third button is hidden in this level, so its key must not select a spell the player
    // cannot see.
    Key("3", true);
    EXPECT_FALSE(Shown(k.selectedSpellCanvas));
    Key("3", false);
}

TEST_F(ControlsTest, EscapePressesTheMenuButtonWhenItIsShown) {
    struct Case {
        int level;
        int clicks;
    };
    Start();
    for (Case c : {Case{1, 1}, Case{0, 0}}) {  // the tutorial starts without the menu
        Controls& k = Load(c.level);
        int clicks = 0;
        // Counts the button's own click event, so the key is checked to go the same way as a tap
        // on the button.
        int id = k.menuButton->onClick.AddListener([&clicks] { ++clicks; });
        Key("Escape", true);
        Key("Escape", false);
        EXPECT_EQ(clicks, c.clicks) << c.level;
        // The listener holds a reference to `clicks`, which ends with this turn of the loop, so it
        // must be removed before then.
        k.menuButton->onClick.RemoveListener(id);
    }
}

TEST_F(ControlsTest, TheWheelZoomsWithinThePinchLimits) {
    Controls& k = Play();
    camera().orthographicSize = 10;
    input().QueueScroll({0, 1});
    Step();
    EXPECT_NEAR(camera().orthographicSize, 9, 1e-4);
    // Twenty notches go far past the limit, so the size must stop exactly at the minimum; the
    // forty the other way do the same at the maximum.
    input().QueueScroll({0, 20});
    Step();
    EXPECT_EQ(camera().orthographicSize, Controls::MIN_ZOOM);
    input().QueueScroll({0, -40});
    Step();
    EXPECT_EQ(camera().orthographicSize, Controls::MAX_ZOOM);
    k.controlsState.canZoom = false;
    // This turn would zoom in from the maximum if zooming were allowed, so an unchanged size shows
    // that the wheel is ignored.
    input().QueueScroll({0, 3});
    Step();
    EXPECT_EQ(camera().orthographicSize, Controls::MAX_ZOOM);
}

TEST_F(ControlsTest, OnAScreenNarrowerThanSixteenByNineTheZoomLimitsGrowWithTheView) {
    // Set before the game starts, so the camera's framing is worked out for the narrow screen from
    // the beginning.
    scene.Module<Screen>().SetSize(390, 844);
    Play();
    const float k = engine->camera.framing.Scale(390, 844);
    ASSERT_GT(k, 1);
    const glm::vec2 middle{195, 422};
    // The usual 10 is scaled by the same factor as the limits, so the start lies between them here
    // just as it does on a wide screen.
    camera().orthographicSize = 10 * k;
    input().QueueScroll({0, -40});
    Step();
    EXPECT_NEAR(camera().orthographicSize, Controls::MAX_ZOOM * k, 1e-3);
    input().QueueScroll({0, 40});
    Step();
    EXPECT_NEAR(camera().orthographicSize, Controls::MIN_ZOOM * k, 1e-3);
    // Pinched together from 200 to 20 pixels apart: ten times the size, held at the limit.
    camera().orthographicSize = 10 * k;
    Down(0, middle - glm::vec2(100, 0));
    Down(1, middle + glm::vec2(100, 0));
    Step();
    // Subtracting (10, -50) puts finger 0 ten to the left and 50 up. Both fingers rise by 50, so
    // they end exactly 20 apart.
    MoveTo(0, middle - glm::vec2(10, -50));
    MoveTo(1, middle + glm::vec2(10, 50));
    Step();
    EXPECT_NEAR(camera().orthographicSize, Controls::MAX_ZOOM * k, 1e-3);
}

// ---------------------------------------------------------------- casting

class ControlsCastTest : public ControlsTest {
protected:
    // An enemy that a tap can hit, standing on `cell` of the current level.
    NPC* PlaceEnemy(GridPos cell) {
        SceneObject* o = scene.CreateObject("Enemy", &level()->sceneObject());
        o->SetPosition({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
        // The box gives a tap something to hit. Its centre is raised half a unit so that the body
        // stands above the cell and not halfway into the ground.
        auto* box = o->AddComponent<BoxCollider>();
        box->center = {0, 0.5f, 0};
        NPC* npc = o->AddComponent<NPC>();
        npc->SetEnabled(false);  // stands still: only its body matters here
        return npc;
    }
    glm::vec2 ScreenOf(glm::vec3 world) {
        glm::vec3 p = camera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Counts from 0, so the third button's spell is Slot(2). The slot must be filled, as it is
    // dereferenced without a check.
    Spell& Slot(int i) { return *player().spellSlots[static_cast<size_t>(i)]; }
};

TEST_F(ControlsCastTest, ADragWithASpellHeldCastsOncePerDrag) {
    Controls& k = Play();
    ASSERT_TRUE(player().spellSlots[0]);
    glm::vec2 button = CentreOf(*k.spellButton1);
    // Finger 1 holds the spell button throughout, which leaves finger 0 free for the drags that
    // cast.
    Down(1, button);
    Step();
    ASSERT_TRUE(k.isAttacking);
    EXPECT_EQ(k.selectedSpell, player().spellSlots[0]);
    EXPECT_EQ(k.moveArea->color.a, 0.0f);  // no stick while casting

    Drag(0, CENTRE, {0, 100});
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
    EXPECT_FALSE(k.controlTouches[0].isActive);
    // A cooldown of 1 means fully recharged. With the spell ready again, the missing second cast
    // can come only from the rule of one cast per drag.
    Slot(0).cooldown = 1;
    MoveTo(0, CENTRE + glm::vec2(0, 200));  // the same drag goes on: no second cast
    Step();
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    Lift(0, CENTRE);
    Slot(0).cooldown = 1;
    Drag(0, CENTRE, {-100, 0});  // a new finger-down casts again
    EXPECT_EQ(player().numberOfFiredSpells(), 2);

    Lift(1, button);
    Lift(0, CENTRE);
    Drag(0, CENTRE, {0, 100});  // released: drags move again
    EXPECT_EQ(player().numberOfFiredSpells(), 2);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 1}));
}

TEST_F(ControlsCastTest, ASpellKeyAndAnArrowCastOnce) {
    Controls& k = Play();
    Key("1", true);
    ASSERT_TRUE(k.isAttacking);
    Key("Up", true);
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    // Recharged by hand, so the ten frames below show that a held arrow does not repeat the cast
    // even when the spell is ready.
    Slot(0).cooldown = 1;
    Step(10);  // held: still one cast
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    EXPECT_EQ(player().movementDirection, (GridPos{0, 0}));
    Key("Up", false);
    Key("1", false);
    EXPECT_FALSE(k.isAttacking);
}

TEST_F(ControlsCastTest, TheSelectedSpellPanelShowsTheRecharge) {
    Controls& k = Play();
    Time::SetTimeScale(0);  // no recharge between the frames
    Key("1", true);
    EXPECT_EQ(k.selectedSpellImage->fillMethod, FillMethod::RADIAL_360);
    EXPECT_EQ(k.selectedSpellLabel->text,
              Config::Instance()->GetSpellByType(SpellType::FIREBOLT).name);
    CanvasGroup* feedback = k.selectedSpellFeedbackLabel->sceneObject().GetComponent<CanvasGroup>();
    ASSERT_NE(feedback, nullptr);
    // A quarter recharged fills a quarter of the picture, tints it red and shows the feedback
    // label. At 1 the picture is full and white and the label is gone.
    Slot(0).cooldown = 0.25f;
    Step();
    EXPECT_EQ(k.selectedSpellImage->fillAmount(), 0.25f);
    EXPECT_EQ(k.selectedSpellImage->color, glm::vec4(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(feedback->alpha, 1.0f);
    Slot(0).cooldown = 1;
    Step();
    EXPECT_EQ(k.selectedSpellImage->fillAmount(), 1.0f);
    EXPECT_EQ(k.selectedSpellImage->color, glm::vec4(1));
    EXPECT_EQ(feedback->alpha, 0.0f);
}

TEST_F(ControlsCastTest, TheAreaSpellLandsOnATappedEnemyAndNotOnTheGround) {
    Controls& k = Play(5);  // the third spell button is shown from here on
    const GridPos at = player().position;
    // Two cells to the right of the player, while the tap on the ground further down goes two
    // cells to the left, well away from this body.
    NPC* enemy = PlaceEnemy({at.x + 2, at.y});
    Step();
    glm::vec2 button = CentreOf(*k.spellButton3);
    Down(1, button);
    Step();
    ASSERT_TRUE(k.isAttacking);
    ASSERT_TRUE(IsPositionalSpell(*k.selectedSpell));

    glm::vec2 onEnemy = ScreenOf(enemy->sceneObject().position() + glm::vec3(0, 1, 0));
    Down(0, onEnemy);
    Step();
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    EXPECT_FALSE(k.controlTouches[0].isActive);  // the tap was the cast
    Lift(0, onEnemy);

    // The spell is made ready first, so the tap on the ground is turned down for its target and
    // not for lack of charge.
    Slot(2).cooldown = 1;
    glm::vec2 onGround = ScreenOf({static_cast<float>(at.x - 2), 0, static_cast<float>(at.y)});
    Down(0, onGround);
    Step();
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    EXPECT_EQ(engine->guiController->inlineAlertText->text, "TAP SPELL & ENEMY\nAT THE SAME TIME");
    EXPECT_TRUE(k.controlTouches[0].isActive);  // and then an ordinary finger-down
    Lift(0, onGround);
    Lift(1, button);

    // Without the spell held a tap on the enemy is only a finger-down.
    Slot(2).cooldown = 1;
    // The spell is charged and the enemy is under the finger, so the one thing missing is the held
    // button, and the touch is tracked as usual.
    Down(0, onEnemy);
    Step();
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    EXPECT_TRUE(k.controlTouches[0].isActive);
}

TEST_F(ControlsCastTest, ATapDuringAHitsShakeStillFindsTheEnemyUnderTheFinger) {
    Controls& k = Play(5);
    const GridPos at = player().position;
    NPC* enemy = PlaceEnemy({at.x + 2, at.y});
    Step();
    // Near the body's edge, so a tap read through a moved view could miss it.
    const glm::vec2 onEnemy = ScreenOf(enemy->sceneObject().position() + glm::vec3(0.4f, 0.5f, 0));
    // Taken while the view is still, to be compared with the same point once the shake has begun.
    const glm::vec3 ray = camera().ScreenPointToRay(onEnemy).origin;
    glm::vec2 button = CentreOf(*k.spellButton3);
    Down(1, button);
    Step();
    player().ChangeHP(-5, DamageType::SPELL, SpellType::FIREBOLT);
    Step();
    // Makes sure the view really is displaced at this moment; without that the two comparisons
    // below would prove nothing.
    ASSERT_GT(glm::length(camera().viewShift), 0.0f) << "shaking";
    // Both conversions, from world to screen and from screen to ray, leave the shake's shift out.
    // The results are therefore exactly equal to those before the hit, and the finger still meets
    // the enemy near its edge.
    EXPECT_EQ(ScreenOf(enemy->sceneObject().position() + glm::vec3(0.4f, 0.5f, 0)), onEnemy);
    EXPECT_EQ(camera().ScreenPointToRay(onEnemy).origin, ray);
    Down(0, onEnemy);
    Step();
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
    EXPECT_FALSE(k.controlTouches[0].isActive);  // the tap was the cast
    // The hit's red edge and numbers never take a touch: the spell button still answers.
    EXPECT_TRUE(k.isAttacking);
}

}  // namespace
}  // namespace pm
