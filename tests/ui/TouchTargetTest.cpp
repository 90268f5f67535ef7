// Every button a finger can reach, on every screen of the game, is at least 44 screen pixels
// across its smaller side (a fingertip), on a phone held upright or sideways and on a desktop:
// the selector, the play HUD, the menu's panels, every alert and the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/GameTexts.h"
#include "game/PowerUpInventory.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "support/ScreenCases.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

using test::ScreenCase;

constexpr float FINGERTIP = 44;  // screen pixels

class TouchTargetTest : public test::GameFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The buttons a tap at their centre reaches now, pressable or locked.
    std::vector<Button*> Reachable() {
        UI::UpdateLayout(scene);
        EventSystem& events = scene.Module<EventSystem>();
        std::vector<Button*> out;
        for (Button* b : scene.FindObjectsOfType<Button>()) {
            SceneObject& o = b->sceneObject();
            if (!UIRegistry::IsShown(o)) continue;
            const glm::vec2 c = RectTransform::Of(o).screenCenter();
            if (events.ButtonAt(c) == b || events.LockedButtonAt(c) == b) out.push_back(b);
        }
        return out;
    }
    void ExpectFingertipSized(const std::string& screen, size_t atLeast) {
        const std::vector<Button*> buttons = Reachable();
        EXPECT_GE(buttons.size(), atLeast) << screen;
        for (Button* b : buttons) {
            const PixelRect r = RectTransform::Of(b->sceneObject()).screenRect();
            EXPECT_GE(std::min(r.width, r.height), FINGERTIP)
                << screen << ": " << b->sceneObject().name() << " is " << r.width << " x "
                << r.height;
        }
    }
};

TEST_P(TouchTargetTest, EveryReachableButtonIsAFingertipWideOnEveryScreen) {
    GetParam().ApplyTo(scene.Module<Screen>());
    WriteSave(
        R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":320}],)"
        R"("powerUps":[],"lastPowerUpBonusTime":)" +
        std::to_string(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0) / Time::TICKS_PER_SECOND) +
        "}");
    Start();
    GUIController& gui = *engine->guiController;
    MenuController& menu = *scene.FindObjectOfType<MenuController>();
    // 16 levels (open and locked) and 3 difficulties.
    ExpectFingertipSized("selector", 19);

    gui.ShowPowerUpAlert([](int) {});
    ExpectFingertipSized("power-up offer", 2);
    gui.HidePowerUpAlert();

    engine->LoadLevelSection(5, 0);  // every control of play is shown
    SkipIntro();
    ExpectFingertipSized("play", 3 + 3 + 1);

    menu.Open();
    Step();
    ExpectFingertipSized("menu", 5);
    menu.OpenPanel(menu.howToPlayPanel.get());
    Step();
    ExpectFingertipSized("how to play", 1);
    menu.CloseAll();
    Step();

    struct Alert {
        const char* name;
        std::function<void()> show, hide;
        size_t buttons;
    };
    const Alert alerts[] = {
        {"leave alert",
         [&] {
             gui.ShowAlert(GameTexts::LEAVE_ALERT_TITLE, GameTexts::LEAVE_ALERT_TEXT,
                           {GameTexts::LEAVE_ALERT_YES, GameTexts::LEAVE_ALERT_NO}, 1, [](int) {});
         },
         [&] { gui.HideAlert(); }, 2},
        {"picture alert",
         [&] {
             gui.ShowSelectorAlert(GameTexts::POWER_UP_BONUS_TITLE, "", {GameTexts::OK},
                                   PowerUpInventory::PowerUpPicture(PowerUpType::AIM), 0,
                                   [](int) {});
         },
         [&] { gui.HideSelectorAlert(); }, 1},
        {"death alert", [&] { gui.ShowDeathAlert([](int) {}); }, [&] { gui.HideDeathAlert(); }, 2},
    };
    for (const Alert& a : alerts) {
        a.show();
        Step();
        ExpectFingertipSized(a.name, a.buttons);
        a.hide();
        Step();
    }

    LevelConfigModel model = Config::Instance()->GetLevelConfigModels()[5];
    gui.ShowEndGame(model, 40, 0.6f, 0, 0, 0);
    StepSeconds(5.5);
    ExpectFingertipSized("results", 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetTest,
                         ::testing::Values(ScreenCase{1280, 720, {0, 0, 1280, 720}},
                                           // upright, under a notch and above a home bar
                                           ScreenCase{390, 844, {0, 34, 390, 763}},
                                           // sideways, the notch on the left
                                           ScreenCase{844, 390, {47, 21, 750, 369}},
                                           ScreenCase{2560, 1440, {0, 0, 2560, 1440}}),
                         test::ScreenName);

}  // namespace
}  // namespace pm
