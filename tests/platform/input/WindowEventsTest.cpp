// The window's changes as the game gets them: only real changes reach the screen, the clocks,
// the sound and whoever records them, and a minimised window's empty size is none.
#include "platform/input/WindowEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Screen.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class WindowEventsTest : public test::SceneFixture {
protected:
    WindowEventsTest() {
        screen.SetSize(1280, 720);
        events.observer = [this](const WindowEvents::Change& c) {
            told.push_back(std::to_string(c.frame) + (c.kind == WindowEvents::Change::Kind::RESIZE
                                                          ? " resize " + std::to_string(c.width) +
                                                                "x" + std::to_string(c.height)
                                                      : c.away ? " lost"
                                                               : " gained"));
        };
    }
    Screen& screen = scene.Module<Screen>();
    Audio& audio = scene.Module<Audio>();
    WindowEvents& events = scene.Module<WindowEvents>();
    std::vector<std::string> told;
};

TEST_F(WindowEventsTest, OnlyRealChangesCountAndEachIsToldWithTheFrameThatTakesIt) {
    Step(3);                   // frames 0 to 2 ran: what comes now belongs to frame 3
    events.Resize(1280, 720);  // the size it has
    events.Resize(0, 0);       // minimised
    events.Resize(844, 0);
    EXPECT_EQ(screen.width(), 1280);
    events.Resize(844, 390);
    events.Resize(844, 390);
    EXPECT_EQ(screen.width(), 844);
    EXPECT_EQ(screen.height(), 390);
    EXPECT_EQ(screen.safeArea().width, 844) << "the safe area follows a full screen";

    events.SetAway(false);  // not away to begin with
    events.SetAway(true);
    events.SetAway(true);
    EXPECT_TRUE(Time::suspended());
    EXPECT_TRUE(audio.paused());
    Step();
    events.SetAway(false);
    EXPECT_FALSE(Time::suspended());
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(told, (std::vector<std::string>{"3 resize 844x390", "3 lost", "4 gained"}));
}

}  // namespace
}  // namespace pm
