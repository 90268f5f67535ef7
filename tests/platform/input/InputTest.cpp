// Touch phases across frames, finger order, keys, the wheel and the top-left conversion.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

using test::SceneFixture;

// The helpers only queue raw events. Nothing shows in touches() until a Step runs a frame and
// takes the queue, so the tests here queue first, step, and only then read.
class InputTest : public SceneFixture {
protected:
    Input& input = scene.Module<Input>();

    void Down(int finger, float x, float y) { input.QueueTouch(finger, TouchAction::DOWN, x, y); }
    void Move(int finger, float x, float y) { input.QueueTouch(finger, TouchAction::MOVE, x, y); }
    void Up(int finger, float x, float y) { input.QueueTouch(finger, TouchAction::UP, x, y); }

    // The phases of every touch this frame, in list order.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Touch& t : input.touches()) out.push_back(t.phase);
        return out;
    }
    std::vector<int> Fingers() const {
        std::vector<int> out;
        for (const Touch& t : input.touches()) out.push_back(t.fingerId);
        return out;
    }
};

using P = TouchPhase;

// One finger is followed from down to gone. The steps build on each other: each expected delta is
// measured from where the step before left the finger.
TEST_F(InputTest, OneFingerLivesThroughEveryPhase) {
    Down(0, 100, 200);
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, P::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

    // With nothing queued, a held finger stays in the list as Stationary instead of dropping out.
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);

    Move(0, 130, 180);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
    // The delta runs from last frame's position: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -20));

    // Reported again at the same place: not a move.
    Move(0, 130, 180);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

    // Several moves in one frame: one Moved with the whole change.
    Move(0, 140, 180);
    // The finger was at (130, 180) last frame, so the frame's delta is (20, 10). Measured from the
    // event before, it would be only (10, 10).
    Move(0, 150, 190);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 10));

    // The lift carries a position of its own, which the touch takes, yet the phase is Ended and
    // not Moved. The touch stays listed for that one frame, so a reader can still see where it
    // ended.
    Up(0, 155, 190);
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(155, 190));

    Step();
    EXPECT_EQ(input.touchCount(), 0);
}

// A game that looks once per frame would miss a tap that starts and ends between two looks, so the
// end is held back one frame. Each entry of frames lists the phases after one further Step, and an
// empty entry means the touch is gone. The move in down+move+up gets no phase of its own.
TEST_F(InputTest, QuickTapsStillShowBeganThenEnded) {
    struct Case {
        const char* name;
        std::vector<TouchAction> sameFrame;
        std::vector<std::vector<TouchPhase>> frames;
    };
    const Case cases[] = {
        {"down+up", {TouchAction::DOWN, TouchAction::UP}, {{P::Began}, {P::Ended}, {}}},
        {"down+move+up",
         {TouchAction::DOWN, TouchAction::MOVE, TouchAction::UP},
         {{P::Began}, {P::Ended}, {}}},
        {"down+cancel", {TouchAction::DOWN, TouchAction::CANCEL}, {{P::Began}, {P::Canceled}, {}}},
        {"down+up+down",
         {TouchAction::DOWN, TouchAction::UP, TouchAction::DOWN},
         {{P::Began}, {P::Ended}, {P::Began}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may end with the finger still down, as down+up+down does. Clearing and running an
        // empty frame keeps such a touch out of any case that follows.
        input.Clear();
        Step();
        for (TouchAction a : c.sameFrame) input.QueueTouch(3, a, 10, 10);
        for (const auto& expected : c.frames) {
            Step();
            EXPECT_EQ(Phases(), expected);
        }
    }
}

// The queued second down must not overwrite the ending touch: the Ended frame still shows (10,
// 10), and (50, 50) appears only with the Began of the next frame.
TEST_F(InputTest, LiftAndPutDownAgainInOneFrameIsTwoTouches) {
    Down(0, 10, 10);
    Step();
    Up(0, 10, 10);
    Down(0, 50, 50);
    Step();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{P::Ended});
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
    Step();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{P::Began});
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(50, 50));
}

TEST_F(InputTest, StrayEventsWithoutAFingerDownAreIgnored) {
    Move(0, 10, 10);
    Up(1, 10, 10);
    Step();
    EXPECT_EQ(input.touchCount(), 0);
    // A second down for a finger that is already down moves it.
    Down(0, 10, 10);
    Step();
    // The phase is Moved, not a second Began, and the finger still has just one entry.
    Down(0, 20, 10);
    Step();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{P::Moved});
}

// The index given to GetTouch is a place in this list, not a finger id: finger 1 went down first
// and so comes before finger 0.
TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    Down(1, 10, 10);
    Step();
    Down(0, 20, 20);
    Down(2, 30, 30);  // a third finger is the game's to ignore, not ours
    Step();
    EXPECT_EQ(Fingers(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{P::Stationary, P::Began, P::Began}));

    Up(1, 10, 10);
    Move(0, 25, 20);
    Step();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{P::Ended, P::Moved, P::Stationary}));
    Step();
    // The ended finger 1 has left and the others closed up. When it goes down again it joins at
    // the end and does not get its old place back.
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 2}));
    Down(1, 40, 40);
    Step();
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 2, 1}));
}

// An index past the end or below zero gives a touch with fingerId -1, so callers can tell it from
// a real one.
TEST_F(InputTest, OutOfRangeTouchIsHarmless) {
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
    EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
}

// Only y changes, to height minus y: with a height of 720, a y of 400 becomes 320. The corner
// cases show that y = 0 maps to the full height and not to one pixel less.
TEST_F(InputTest, TopLeftPixelsTurnIntoBottomLeftPixels) {
    struct Case {
        int width, height;
        glm::vec2 topLeft, bottomLeft;
    };
    const Case cases[] = {
        {1280, 720, {500, 400}, {500, 320}},
        {1280, 720, {0, 0}, {0, 720}},
        {1280, 720, {1280, 720}, {1280, 0}},
        {390, 844, {195, 44}, {195, 800}},
    };
    for (const Case& c : cases) {
        // The conversion uses the Screen's size, so it has to be set before either call below.
        scene.Module<Screen>().SetSize(c.width, c.height);
        EXPECT_EQ(input.FromTopLeft(c.topLeft), c.bottomLeft);
        input.QueueTouchTopLeft(4, TouchAction::DOWN, c.topLeft.x, c.topLeft.y);
        Step();
        EXPECT_EQ(input.GetTouch(0).position, c.bottomLeft);
        // Finger 4 is still down. Without this, the next case's DOWN would count as a move of the
        // held finger instead of a new touch.
        input.Clear();
    }
}

TEST_F(InputTest, KeysGoDownStayHeldAndComeUp) {
    input.QueueKey("Left", true);
    Step();
    EXPECT_TRUE(input.GetKeyDown("Left"));
    EXPECT_TRUE(input.GetKey("left"));  // names ignore case
    EXPECT_FALSE(input.GetKeyUp("Left"));
    // A repeated down for a held key does not raise GetKeyDown again; the key simply stays held.
    input.QueueKey("Left", true);  // key repeat
    Step();
    EXPECT_FALSE(input.GetKeyDown("Left"));
    EXPECT_TRUE(input.GetKey("Left"));
    input.QueueKey("Left", false);
    Step();
    EXPECT_TRUE(input.GetKeyUp("Left"));
    EXPECT_FALSE(input.GetKey("Left"));
    Step();
    EXPECT_FALSE(input.GetKeyUp("Left"));

    // A tap inside one frame is held for that frame and released on the next.
    input.QueueKey("1", true);
    // The release waits a frame, so the tap is visible to code that reads GetKey once per frame.
    input.QueueKey("1", false);
    Step();
    EXPECT_TRUE(input.GetKeyDown("1"));
    EXPECT_TRUE(input.GetKey("1"));
    Step();
    EXPECT_TRUE(input.GetKeyUp("1"));
    EXPECT_FALSE(input.GetKey("1"));
}

// Scrolls within one frame add up, 1 + 2 = 3, and the sum falls back to zero when a frame brings
// none.
TEST_F(InputTest, WheelDeltaIsPerFrame) {
    input.QueueScroll({0, 1});
    input.QueueScroll({0, 2});
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0, 3));
    Step();
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, EventSourcesLandInTheFrameTheyAreAskedIn) {
    std::vector<int64_t> askedAt;
    // The source is asked once per frame, after the frame count has reached that frame. What it
    // queues in frame 2 is taken by frame 2 itself, hence the Began after the third step.
    input.AddEventSource([&](Input& in) {
        askedAt.push_back(Time::frameCount());
        if (Time::frameCount() == 2) in.QueueTouch(0, TouchAction::DOWN, 1, 1);
    });
    Step(3);
    EXPECT_EQ(askedAt, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{P::Began});
}

}  // namespace
}  // namespace pm
