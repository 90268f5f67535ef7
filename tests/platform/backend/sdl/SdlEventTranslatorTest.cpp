// SDL events into the input model: the mouse as finger 0, touches numbered from 0, high-DPI
// scaling and the bottom-left origin, keys, the wheel, and letting go on focus loss.
#include "platform/backend/sdl/SdlEventTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

using P = TouchPhase;
using Outcome = SdlEventTranslator::Outcome;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from its top left, as SDL reports touches, not pixels. The
// device is a parameter because a finger id is unique only within its own device.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks the system's auto-repeat of a held key, which SDL sends as further
// SDL_KEYDOWN events.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Window(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Both forms of the amount are filled in, as SDL does. The cast drops the fraction, so 0.5 becomes
// 0 in the integer field and a translator reading that field would lose small scrolls.
SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    return e;
}

// Buttons and axes default to the same controller id, 3, so a single removal event with that id
// must release both.
SDL_Event PadButton(Uint32 type, Uint8 button, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// A 1280x720 window on a screen with two pixels per point: 2560x1440 drawable pixels.
class SdlEventTranslatorTest : public test::SceneFixture {
protected:
    // The translator scales by 2 on both axes and flips y against the drawable height of 1440.
    // Screen gets the same size, so the two agree on where the bottom edge lies.
    SdlEventTranslatorTest() {
        scene.Module<Screen>().SetSize(2560, 1440);
        translator.SetWindowSize(1280, 720, 2560, 1440);
    }
    // Translates one event without advancing the frame. That is enough for outcomes, pausing and
    // the clocks; touches and keys are read after a Step.
    Outcome Feed(const SDL_Event& e) { return translator.Translate(e, input, &window); }
    // The fold over the comma operator feeds the events in argument order, all before a single
    // Step, as if they had arrived within one frame. With no events it just steps.
    template <class... E>
    void FeedAndStep(const E&... events) {
        (Feed(events), ...);
        Step();
    }
    // Returns null when no touch has the id. The tests dereference the result at once, so the
    // touch must exist, and they look it up afresh after each step instead of keeping the pointer.
    const Touch* TouchOf(int id) const {
        for (const Touch& t : input.touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    // Keeps the order in which the input lists its touches, so comparisons against it check the
    // order as well as the ids.
    std::vector<int> Fingers() const {
        std::vector<int> out;
        for (const Touch& t : input.touches()) out.push_back(t.fingerId);
        return out;
    }

    Input& input = scene.Module<Input>();
    Audio& audio = scene.Module<Audio>();
    WindowEvents& window = scene.Module<WindowEvents>();
    SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, TheMouseIsFingerZeroOnlyWhileTheLeftButtonIsDown) {
    FeedAndStep(MouseMotion(10, 10));
    EXPECT_EQ(input.touchCount(), 0) << "a hovering mouse is no finger";

    FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, P::Began);
    // x is 100 * 2 = 200; y is 1440 - 50 * 2 = 1340, measured from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(200, 1340));

    FeedAndStep(MouseMotion(110, 40));
    EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
    // The mouse went 10 points right and 10 up, which is 20 pixels each way. SDL's y fell from 50
    // to 40, so the flip turns that into a positive delta.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 20)) << "dragging up is +y";

    FeedAndStep(MouseButton(SDL_MOUSEBUTTONUP, 110, 40));
    // A released touch is still listed for one step with the phase Ended and is gone in the next,
    // which is why the count reaches 0 after the following motion.
    EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
    FeedAndStep(MouseMotion(300, 300));
    EXPECT_EQ(input.touchCount(), 0) << "moving after the release touches nothing";

    FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT), MouseMotion(120, 50),
                MouseButton(SDL_MOUSEBUTTONUP, 120, 50, SDL_BUTTON_RIGHT));
    EXPECT_EQ(input.touchCount(), 0) << "only the left button plays a finger";
    FeedAndStep(MouseButton(SDL_MOUSEBUTTONUP, 120, 50));
    EXPECT_EQ(input.touchCount(), 0) << "a release without a press lifts nothing";
}

TEST_F(SdlEventTranslatorTest, ATouchIsCountedOnceThoughSdlAlsoReportsItAsAMouse) {
    // SDL follows a finger with mouse events marked as coming from touch; and a mouse it
    // reports as a touch (its own mouse touch device) is finger 0 already.
    FeedAndStep(FingerEvent(SDL_FINGERDOWN, 42, 0.25f, 0.5f),
                MouseButton(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                FingerEvent(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
    // The duplicate press at (320, 360) lands on the same pixel as the finger, so the position
    // could not give it away. The list of ids does: one entry for three press events.
    EXPECT_EQ(Fingers(), std::vector<int>{0});
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(640, 720));

    FeedAndStep(FingerEvent(SDL_FINGERMOTION, 42, 0.5f, 0.25f),
                MouseMotion(640, 180, SDL_TOUCH_MOUSEID),
                FingerEvent(SDL_FINGERUP, 42, 0.5f, 0.25f),
                MouseButton(SDL_MOUSEBUTTONUP, 640, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Fingers(), std::vector<int>{0});
    EXPECT_EQ(TouchOf(0)->phase, P::Ended);
    // 0.5 * 2560 = 1280 across, and 1440 - 0.25 * 1440 = 1080 up.
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(1280, 1080));
    EXPECT_FALSE(translator.mouseDown());
}

TEST_F(SdlEventTranslatorTest, FingersGetSmallIdsWhileHeldAndLiftedIdsAreReused) {
    FeedAndStep(FingerEvent(SDL_FINGERDOWN, 1001, 0.1f, 0.1f),
                FingerEvent(SDL_FINGERDOWN, 57, 0.2f, 0.2f),
                FingerEvent(SDL_FINGERDOWN, 57, 0.3f, 0.3f, /*device=*/8));
    // Finger 57 appears on device 7 and again on device 8. These are two fingers, so the device
    // has to be part of the key that maps them to small ids.
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 1, 2})) << "SDL finger ids are per device";

    FeedAndStep(FingerEvent(SDL_FINGERUP, 1001, 0.1f, 0.1f),
                FingerEvent(SDL_FINGERMOTION, 555, 0.5f, 0.5f));
    // The lifted finger still fills a place in this step, so the count of 3 below is the ended
    // touch plus the two held ones. Finger 555 adds none, as its motion had no press before it.
    EXPECT_EQ(TouchOf(0)->phase, P::Ended);
    EXPECT_EQ(input.touchCount(), 3) << "a finger that never went down does not move";

    FeedAndStep(FingerEvent(SDL_FINGERDOWN, 999, 0.75f, 0.25f));
    // The new finger takes 0, the lowest id that is free, but comes last in the list since it is
    // the newest. Code that wants a certain finger must go by id, not by index.
    EXPECT_EQ(Fingers(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(TouchOf(0)->phase, P::Began);
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(1920, 1080));
    EXPECT_EQ(TouchOf(1)->phase, P::Stationary);
    EXPECT_EQ(translator.heldFingerCount(), 3);
}

// The game reads fingers 0 and 1 for a pinch: a phone's two fingers must be those two,
// whether or not a mouse is also there.
TEST_F(SdlEventTranslatorTest, ThePinchFingersAreZeroAndOneAndTheMouseSharesTheirIds) {
    FeedAndStep(FingerEvent(SDL_FINGERDOWN, 9, 0.2f, 0.5f),
                FingerEvent(SDL_FINGERDOWN, 4, 0.8f, 0.5f));
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 1})) << "two fingers pinch as 0 and 1";

    FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 1})) << "a finger holds 0: the mouse waits";
    // The mouse is released as well, although its press made no touch, so that the second half
    // starts with nothing held.
    FeedAndStep(MouseButton(SDL_MOUSEBUTTONUP, 100, 100), FingerEvent(SDL_FINGERUP, 9, 0, 0),
                FingerEvent(SDL_FINGERUP, 4, 0, 0));
    // One more step clears the touches that ended in the step before.
    FeedAndStep();
    ASSERT_EQ(input.touchCount(), 0);

    FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100),
                FingerEvent(SDL_FINGERDOWN, 9, 0.2f, 0.5f));
    EXPECT_EQ(Fingers(), (std::vector<int>{0, 1})) << "the mouse holds 0: the finger takes 1";
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(200, 1240));
}

TEST_F(SdlEventTranslatorTest, PositionsAreDrawablePixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        int windowW, windowH, drawableW, drawableH;
        int mouseX, mouseY;       // window coordinates, top-left
        float fingerX, fingerY;   // normalised, top-left
        glm::vec2 mouse, finger;  // expected, bottom-left drawable pixels
    };
    // The uneven row shows that each axis has its own scale: x is 1500 / 1000 = 1.5 and y is 1000
    // / 500 = 2, so the mouse at (100, 100) lands on (150, 1000 - 200) = (150, 800). In the corner
    // row, (1279, 719) becomes (2558, 1440 - 1438) = (2558, 2).
    const Case cases[] = {
        {"plain", 800, 600, 800, 600, 0, 0, 0.0f, 0.0f, {0, 600}, {0, 600}},
        {"high-DPI", 1280, 720, 2560, 1440, 640, 360, 1.0f, 1.0f, {1280, 720}, {2560, 0}},
        {"high-DPI corner", 1280, 720, 2560, 1440, 1279, 719, 0.5f, 0.1f, {2558, 2}, {1280, 1296}},
        {"uneven scale", 1000, 500, 1500, 1000, 100, 100, 0.2f, 0.8f, {150, 800}, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Module<Screen>().SetSize(c.drawableW, c.drawableH);
        translator.SetWindowSize(c.windowW, c.windowH, c.drawableW, c.drawableH);
        FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, c.mouseX, c.mouseY),
                    FingerEvent(SDL_FINGERDOWN, 5, c.fingerX, c.fingerY));
        ASSERT_EQ(Fingers(), (std::vector<int>{0, 1}));
        EXPECT_EQ(TouchOf(0)->position, c.mouse);
        EXPECT_EQ(TouchOf(1)->position, c.finger);
        FeedAndStep(MouseButton(SDL_MOUSEBUTTONUP, c.mouseX, c.mouseY),
                    FingerEvent(SDL_FINGERUP, 5, c.fingerX, c.fingerY));
        // Lets the ended touches leave the list, so the next case begins with none.
        Step();
    }
}

TEST_F(SdlEventTranslatorTest, AMinimisedWindowsZeroSizeKeepsTheLastScale) {
    translator.SetWindowSize(0, 0, 0, 0);
    translator.SetWindowSize(1280, 720, 2560, 1440);
    // A zero window size with a valid drawable size would mean dividing by zero. The call must
    // leave the scale at 2, which gives the (200, 1440 - 200) expected below.
    translator.SetWindowSize(0, 0, 2560, 1440);
    FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(200, 1240));
}

TEST_F(SdlEventTranslatorTest, KeysGoByTheirSdlNamesAndRepeatsAreNotPresses) {
    FeedAndStep(Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_a),
                Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_1));
    // These are the names SDL_GetKeyName gives, so the letter is upper case although its keycode
    // is SDLK_a.
    for (const char* name : {"Left", "A", "Escape", "1"})
        EXPECT_TRUE(input.GetKeyDown(name)) << name;

    // Leaves Left as the one key still held when the focus goes.
    FeedAndStep(Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_a), Key(SDL_KEYUP, SDLK_1));
    // Held through a focus loss, the key goes up; the system's repeats must not press it
    // again, or it would stay down with no release to come.
    FeedAndStep(Window(SDL_WINDOWEVENT_FOCUS_LOST), Key(SDL_KEYDOWN, SDLK_LEFT, 1));
    EXPECT_TRUE(input.GetKeyUp("Left"));
    FeedAndStep(Key(SDL_KEYDOWN, SDLK_LEFT, 1), Key(SDL_KEYDOWN, SDLK_LEFT, 1));
    EXPECT_FALSE(input.GetKey("Left"));
    EXPECT_FALSE(input.GetKeyDown("Left"));
    FeedAndStep(Key(SDL_KEYUP, SDLK_LEFT));
    EXPECT_FALSE(input.GetKeyUp("Left")) << "its late release is not a second release";
}

TEST_F(SdlEventTranslatorTest, PadButtonsAndSticksGoByTheirSdlNamesAndLetGoWhenUnplugged) {
    FeedAndStep(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
                PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768),
                PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767));
    EXPECT_TRUE(input.GetPadButtonDown("a"));
    EXPECT_TRUE(input.GetPadButtonDown("dpup"));
    // A Sint16 reaches -32768 but only 32767. Dividing both by 32767 would give about -1.00003 on
    // one side, and dividing by 32768 about 0.99997 on the other, while the test wants exactly 1
    // at both ends.
    EXPECT_EQ(input.GetPadAxis("leftx"), -1.0f) << "the full lean either way reads 1";
    EXPECT_EQ(input.GetPadAxis("righty"), 1.0f);
    EXPECT_FALSE(input.GetKey("a"));

    SDL_Event removed = Plain(SDL_CONTROLLERDEVICEREMOVED);
    // For a removal SDL puts the instance id here, the same kind of id that button and axis events
    // carry, so 3 matches the helpers' default.
    removed.cdevice.which = 3;
    FeedAndStep(removed);
    EXPECT_TRUE(input.GetPadButtonUp("a"));
    EXPECT_TRUE(input.GetPadButtonUp("dpup"));
    EXPECT_EQ(input.GetPadAxis("leftx"), 0.0f);
    FeedAndStep(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.GetPadButtonUp("a")) << "its late release is not a second release";

    FeedAndStep(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Step();
    EXPECT_FALSE(input.GetPadButton("b")) << "a focus loss lets go of the pad too";
}

TEST_F(SdlEventTranslatorTest, LosingFocusLetsGoOfEverythingAndPausesTheSound) {
    FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Key(SDL_KEYDOWN, SDLK_UP));
    ASSERT_EQ(input.touchCount(), 2);

    FeedAndStep(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Cancelled touches stay listed for this step, so the game can see the gesture break off
    // instead of the finger simply vanishing.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(TouchOf(0)->phase, P::Canceled);
    EXPECT_EQ(TouchOf(1)->phase, P::Canceled);
    // A cancelled finger keeps its last position: half of 2560 and half of 1440.
    EXPECT_EQ(TouchOf(1)->position, glm::vec2(1280, 720));
    EXPECT_TRUE(input.GetKeyUp("Up"));
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(audio.recording()->paused());

    // The releases that arrive late belong to the gestures already cancelled.
    FeedAndStep(MouseMotion(20, 20), MouseButton(SDL_MOUSEBUTTONUP, 20, 20),
                FingerEvent(SDL_FINGERMOTION, 3, 0.6f, 0.6f),
                FingerEvent(SDL_FINGERUP, 3, 0.6f, 0.6f), Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(audio.paused());

    FeedAndStep(FingerEvent(SDL_FINGERDOWN, 4, 0.1f, 0.1f));
    // The cancelled finger's id is free again, so the next one to go down is 0 and not 1.
    EXPECT_EQ(Fingers(), std::vector<int>{0});
}

TEST_F(SdlEventTranslatorTest, SoundResumesOnlyWhenEveryReasonToPauseIsGone) {
    struct Change {
        SDL_Event event;
        bool paused;
    };
    // The rows run in order on one translator and each builds on the state left by those before
    // it. After the first two rows the window is both minimised and unfocused; regaining focus
    // removes one reason, and sound returns when the restore removes the other. Moving a row
    // changes what the later ones should expect.
    const Change changes[] = {
        {Window(SDL_WINDOWEVENT_MINIMIZED), true},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), true},  // still minimised
        {Window(SDL_WINDOWEVENT_RESTORED), false},
        {Plain(SDL_APP_WILLENTERBACKGROUND), true},
        {Plain(SDL_APP_DIDENTERBACKGROUND), true},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), true},  // a phone in the background
        {Plain(SDL_APP_DIDENTERFOREGROUND), false},
        {Window(SDL_WINDOWEVENT_HIDDEN), true},
        {Window(SDL_WINDOWEVENT_SHOWN), false},
    };
    int i = 0;
    for (const Change& c : changes) {
        // No Step follows, so the pause has to take effect while the event is being translated.
        Feed(c.event);
        EXPECT_EQ(audio.paused(), c.paused) << "change " << i;
        EXPECT_EQ(Time::suspended(), c.paused) << "change " << i++;
    }
}

TEST_F(SdlEventTranslatorTest, TheWheelScrollsUnlessItIsATouch) {
    FeedAndStep(Wheel(0.5f, 1.0f), Wheel(0, 2.0f), Wheel(1.0f, 1.0f, SDL_MOUSEWHEEL_FLIPPED),
                Wheel(0, 9.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    // Across: 0.5 + 0 - 1 = -0.5, as a flipped wheel reports its amounts with the sign reversed.
    // Up: 1 + 2 - 1 = 2. The 9 comes from a touch and is left out; counted, it would make 11.
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(-0.5f, 2.0f));
}

TEST_F(SdlEventTranslatorTest, TellsTheWindowAboutQuitAndSizeChanges) {
    EXPECT_EQ(Feed(Plain(SDL_QUIT)), Outcome::QUIT);
    EXPECT_EQ(Feed(Plain(SDL_APP_TERMINATING)), Outcome::QUIT);
    EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), Outcome::RESIZED);
    // Another display can have a different number of pixels per point, so the change is treated as
    // a resize even if the window keeps its size in points.
    EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_DISPLAY_CHANGED)), Outcome::RESIZED);
    EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_MOVED)), Outcome::NONE);
    EXPECT_EQ(Feed(Key(SDL_KEYDOWN, SDLK_SPACE)), Outcome::NONE);
}

TEST_F(SdlEventTranslatorTest, AResetGpuHoldsTheGameUntilTheWindowHasGraphicsAgain) {
    // Both kinds of reset go through the same translator, so the second round also shows that the
    // first one left nothing paused or held.
    for (Uint32 reset : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SCOPED_TRACE(reset);
        FeedAndStep(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
        EXPECT_EQ(Feed(Plain(reset)), Outcome::GRAPHICS_LOST);
        EXPECT_TRUE(audio.paused());
        EXPECT_TRUE(Time::suspended());
        EXPECT_FALSE(translator.mouseDown()) << "a press does not outlive the reset";
        // Focus coming and going meanwhile does not bring the game back without graphics.
        Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
        Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_TRUE(Time::suspended());
        // No SDL event clears this state in the test. Whoever restores the graphics has to make
        // this call, and it lifts the last reason to pause because the focus has already returned.
        translator.SetGraphicsLost(false, &window);
        EXPECT_FALSE(audio.paused());
        EXPECT_FALSE(Time::suspended());
    }
}

TEST_F(SdlEventTranslatorTest, WithoutWindowEventsOnlyTheClocksStop) {
    // The clocks are stopped without help from WindowEvents, while the sound is paused through it.
    // With a null window the translator must skip that part and still suspend and resume time.
    translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), input, nullptr);
    EXPECT_TRUE(Time::suspended());
    EXPECT_FALSE(audio.paused());
    translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), input, nullptr);
    EXPECT_FALSE(Time::suspended());
}

}  // namespace
}  // namespace pm
