// A pad plugged in, pulled out and plugged in again while a level runs, through SDL's own
// controller events (a virtual joystick on the dummy video driver): each arrival is opened,
// the first input shows the pad hint once, an unplugged pad lets go of what it held, and the
// pad plugged in again plays as before.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "game/GameTexts.h"
#include "input/Controls.h"
#include "input/GamepadControls.h"
#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "support/CharacterFixture.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

class GamepadHotPlugTest : public test::CharacterFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        gamepads.Start();
        StartIn(1);
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        gamepads.Close();
        SDL_Quit();
    }

    // What the window's event loop does with SDL's events, then one frame of the game.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            gamepads.Handle(event);
            translator.Translate(event, scene.Module<Input>(), &scene.Module<WindowEvents>());
        }
        Step();
    }
    void Plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);  // the handle the test presses its buttons through
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        Pump();
    }
    void Unplug() {
        SDL_JoystickClose(pad);
        pad = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        Pump();
    }
    void Press(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
        Pump();
    }
    // One push of the d-pad to the right, and time for the jump.
    void PushRight() {
        Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        StepSeconds(1);
    }
    bool HintShown() {
        GUIController& gui = *engine->guiController;
        return gui.inlineAlertText->text == GameTexts::PAD_HINT &&
               UIRegistry::IsShown(*gui.inlineAlertText->sceneObject().parent());
    }

    SdlGamepads gamepads;
    SdlEventTranslator translator;
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(GamepadHotPlugTest, APadPluggedInOutAndInAgainKeepsPlaying) {
    const GamepadControls* controls =
        engine->controls->sceneObject().GetComponent<GamepadControls>();
    ASSERT_NE(controls, nullptr);
    Pump();
    const int before = gamepads.count();  // a real pad on the machine is opened too
    Plug();
    EXPECT_EQ(gamepads.count(), before + 1);
    EXPECT_FALSE(controls->hintShown()) << "the hint waits for the pad's first input";

    const GridPos start = player().position;
    PushRight();
    EXPECT_EQ(player().position.x, start.x + 1);
    EXPECT_TRUE(controls->hintShown());
    EXPECT_EQ(engine->guiController->inlineAlertText->text, GameTexts::PAD_HINT);

    // Pulled out with the d-pad held: the player stops rather than walking on by itself.
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Unplug();
    EXPECT_EQ(gamepads.count(), before);
    EXPECT_FALSE(scene.Module<Input>().GetPadButton("dpleft"));
    StepSeconds(1);
    const GridPos left = player().position;
    StepSeconds(2);
    EXPECT_EQ(player().position, left) << "nothing stays held after the pad is gone";
    StepSeconds(4);  // the first hint is over
    ASSERT_FALSE(HintShown());

    Plug();
    EXPECT_EQ(gamepads.count(), before + 1) << "the same pad plugged in again is opened again";
    PushRight();
    EXPECT_EQ(player().position.x, left.x + 1) << "the pad plays again";
    EXPECT_FALSE(HintShown()) << "the hint shows once a run";
}

}  // namespace
}  // namespace pm
