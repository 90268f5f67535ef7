// Switching away from the game: losing the focus, minimising or going to the background
// stops play, its clocks and its sound, and coming back goes on where it stood; a game
// already paused by the player's death stays paused.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "characters/Player.h"
#include "platform/audio/Audio.h"
#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/input/WindowEvents.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class BackgroundPauseFlowTest : public test::GameFixture {
protected:
    void Send(const SDL_Event& e) {
        translator.Translate(e, scene.Module<Input>(), &scene.Module<WindowEvents>());
    }
    SdlEventTranslator translator;
};

TEST_F(BackgroundPauseFlowTest, AwayStopsPlayAndSoundAndBackGoesOn) {
    struct Case {
        const char* name;
        SDL_Event away, back;
    };
    const Case cases[] = {
        {"focus", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
         WindowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"background", AppEvent(SDL_APP_DIDENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    Start();
    engine->LoadLevelSection(1, 0);
    StepSeconds(2);  // inside the intro: its end, the waves and their routine are all timed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float time = Time::time(), real = Time::unscaledTime();
        const float intro = engine->camera.introAnimProgress;
        Send(c.away);
        StepSeconds(5);
        EXPECT_EQ(Time::time(), time);
        EXPECT_EQ(Time::unscaledTime(), real);
        EXPECT_EQ(engine->camera.introAnimProgress, intro);
        EXPECT_TRUE(scene.Module<Audio>().recording()->paused());
        EXPECT_EQ(Time::timeScale(), 1) << "away is not a change of the game's own pause";

        Send(c.back);
        Step();
        EXPECT_NEAR(Time::time(), time + DT, 1e-5);
        EXPECT_FALSE(scene.Module<Audio>().recording()->paused());
    }
    StepSeconds(1.5);
    EXPECT_FALSE(engine->camera.isIntro) << "the intro ends after 3 s of play, however long away";
}

TEST_F(BackgroundPauseFlowTest, AGamePausedByDeathStaysPausedAfterComingBack) {
    Start();
    engine->LoadLevelSection(1, 0);
    SkipIntro();
    Player& p = *engine->player;
    p.ChangeHP(-p.hp, DamageType::NONE);
    Step();
    ASSERT_EQ(Time::timeScale(), 0);
    const float real = Time::unscaledTime();
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    StepSeconds(5);
    // Nothing timed on real time (the death animation, a countdown) runs on while away.
    EXPECT_EQ(Time::unscaledTime(), real);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    StepSeconds(1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_NEAR(Time::unscaledTime(), real + 1, 1e-3);
}

}  // namespace
}  // namespace pm
