// The play HUD fits a phone held upright, one held sideways with its notch, and a landscape
// window alike, at every UI size: every piece inside the safe area, no two pieces on top of
// each other, every text inside its box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameSettings.h"
#include "game/GameTexts.h"
#include "game/ids/FontIds.h"
#include "input/Controls.h"
#include "platform/core/DataFolder.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Font.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "support/HudPieces.h"
#include "support/LayoutChecks.h"
#include "support/ScreenCases.h"
#include "support/UiTap.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

using test::ScreenCase;

using Sized = std::tuple<ScreenCase, int>;  // screen, UI size

class HudLayoutTest : public test::GameFixture, public ::testing::WithParamInterface<Sized> {
protected:
    // The screen and the UI size set before the game starts.
    ScreenCase StartSized() {
        const ScreenCase c = std::get<0>(GetParam());
        c.ApplyTo(scene.Module<Screen>());
        SettingsStore{DataFolder::Default()}.SetInt(GameSettings::UI_SCALE_KEY,
                                                    std::get<1>(GetParam()));
        Start();
        return c;
    }
};
class HudControlsTest : public test::GameFixture {};

using test::Overlap;

TEST_P(HudLayoutTest, PiecesStayInsideTheSafeAreaAndApart) {
    const ScreenCase c = StartSized();
    engine->LoadLevelSection(5, 0);  // every button of play is shown
    SkipIntro();
    const auto pieces = test::HudPieces(*engine);

    const float e = 0.5f;  // rounding of the scaled layout
    for (auto& [name, object] : pieces) {
        PixelRect r = RectTransform::Of(*object).screenRect();
        EXPECT_GE(r.x, c.safe.x - e) << name;
        EXPECT_GE(r.y, c.safe.y - e) << name;
        EXPECT_LE(r.x + r.width, c.safe.x + c.safe.width + e) << name;
        EXPECT_LE(r.y + r.height, c.safe.y + c.safe.height + e) << name;
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(RectTransform::Of(*pieces[i].second).screenRect(),
                                 RectTransform::Of(*pieces[j].second).screenRect()))
                << pieces[i].first << " and " << pieces[j].first;
}

// Holding a spell button lights that button itself, never a second one beside the column;
// the recharge label fits inside the button, outline and all, and the name tag stays on screen.
TEST_P(HudLayoutTest, AHeldSpellShowsOnItsOwnButtonWithItsLabelInside) {
    const ScreenCase c = StartSized();
    engine->LoadLevelSection(5, 0);
    SkipIntro();
    Controls& k = *engine->controls;
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);

    const float e = 0.5f;
    for (Ref<Button>* held : {&k.spellButton1, &k.spellButton2, &k.spellButton3}) {
        k.OnSpellPointerDown(held->get());
        const PixelRect button = RectTransform::Of((*held)->sceneObject()).screenRect();
        const PixelRect panel =
            RectTransform::Of(k.selectedSpellCanvas->sceneObject()).screenRect();
        EXPECT_NEAR(panel.x, button.x, e);
        EXPECT_NEAR(panel.y, button.y, e);
        EXPECT_NEAR(panel.width, button.width, e);
        EXPECT_NEAR(panel.height, button.height, e);
        const PixelRect name = RectTransform::Of(k.selectedSpellLabel->sceneObject()).screenRect();
        EXPECT_LE(name.x + name.width, c.safe.x + c.safe.width + e);
        k.OnSpellPointerUp(held->get());
    }

    SceneObject* slot = &k.spellButton1->sceneObject();
    SceneObject* feedback = slot->Find("SpellIconFeedback");
    ASSERT_NE(feedback, nullptr);
    for (Text* label : {feedback->GetComponent<Text>(), k.selectedSpellFeedbackLabel.get()}) {
        ASSERT_NE(label, nullptr);
        RectTransform::Frame frame = RectTransform::Of(label->sceneObject()).ComputeFrame();
        const float width = font->MeasureText(label->text, label->fontSize * frame.scale.y) +
                            std::abs(label->outlineDistance.x) * frame.scale.x;
        EXPECT_LE(width, RectTransform::Of(*slot).screenRect().width) << label->text;
        EXPECT_LE(width, frame.rect.width) << label->text;
    }
}

// The inline message (a share's confirmation, a refused cast or tap) sits in its own dark box
// inside the safe area, every message within it, so it reads over the play, the results or the
// selector's labels alike.
TEST_P(HudLayoutTest, TheInlineMessageKeepsItsTextInsideItsOwnBox) {
    const ScreenCase c = StartSized();
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    GUIController& gui = *engine->guiController;
    Text& text = *gui.inlineAlertText;
    SceneObject& box = *text.sceneObject().parent();
    const Image* face = box.GetComponent<Image>();
    ASSERT_NE(face, nullptr);
    std::vector<std::string> messages = {
        GameTexts::SHARE_COPIED,       GameTexts::TAP_SPELL_AND_ENEMY,
        GameTexts::TOO_FAR_AWAY,       GameTexts::SAVE_KEPT_ASIDE,
        GameTexts::SAVE_LEFT_ALONE,    GameTexts::SETTINGS_KEPT_ASIDE,
        GameTexts::SETTINGS_LEFT_ALONE};
    for (const char* reason : {GameTexts::SAVE_FAILED_DISK_FULL, GameTexts::SAVE_FAILED_READ_ONLY,
                               GameTexts::SAVE_FAILED_DENIED, GameTexts::SAVE_FAILED_DISK_ERROR,
                               GameTexts::SAVE_FAILED_OTHER})
        messages.push_back(GameTexts::SaveFailed(reason));
    // What a tap on each locked level or difficulty says.
    std::vector<std::string> names;
    for (const LevelConfigModel& l : Config::Instance()->GetLevelConfigModels())
        if (l.show) names.push_back(l.name);
    for (size_t k = 1; k < names.size(); ++k)
        messages.push_back(GameTexts::LockedLevel(names[k - 1], names[k]));
    for (int d = 1; d < 3; ++d)
        for (const std::string& level : names)
            messages.push_back(GameTexts::LockedDifficulty(
                level, GameTexts::DIFFICULTY_NAMES[d - 1], GameTexts::DIFFICULTY_NAMES[d]));
    for (const std::string& message : messages) {
        gui.ShowInlineAlert(message, 2);
        Step();
        EXPECT_TRUE(UIRegistry::IsShown(box)) << message;
        const PixelRect r = RectTransform::Of(box).screenRect();
        EXPECT_TRUE(test::Inside(r, c.safe)) << message;
        EXPECT_TRUE(test::Inside(RectTransform::Of(text.sceneObject()).screenRect(), r));
        EXPECT_TRUE(test::TextFits(*font, text)) << message;
    }
    // Against the lightest thing that can lie beneath the box.
    EXPECT_GE(test::Contrast(text.color, test::Over(face->color, glm::vec4(1))), 4.5f);
    StepSeconds(2.1);
    EXPECT_FALSE(UIRegistry::IsShown(box));
}

// A control behind a panel cannot be used, so it is not drawn either: dimmed, it looked
// usable. The health bar stays, it is only read.
TEST_F(HudControlsTest, ControlsHideWhileAPanelCoversThePlayAndComeBackAfter) {
    Start();
    engine->LoadLevelSection(5, 0);
    SkipIntro();
    GUIController& gui = *engine->guiController;
    MenuController* menu = scene.FindObjectOfType<MenuController>();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* panel;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"menu", [&] { menu->Open(); }, [&] { menu->CloseAll(); }},
        {"selector", [&] { gui.ShowLevelSelector(); }, [&] { gui.HideLevelSelector(); }},
        {"alert", [&] { gui.ShowAlert("Title", "Text", {GameTexts::OK}, 0, [](int) {}); },
         [&] { gui.HideAlert(); }},
        {"death alert", [&] { gui.ShowDeathAlert([](int) {}); }, [&] { gui.HideDeathAlert(); }},
        {"countdown", [&] { gui.ShowContinueAlert(GameTexts::ContinueIn(3)); },
         [&] { gui.HideContinueAlert(); }},
    };
    const char* controls[] = {"menuButton", "spellButton1", "powerUpsPanel/0", "spellsCanvas"};
    UIRegistry& reg = scene.Module<UIRegistry>();
    for (const Case& k : cases) {
        for (const char* name : controls) EXPECT_TRUE(UIRegistry::IsShown(*reg.Find(name))) << name;
        k.open();
        Step();
        for (const char* name : controls)
            EXPECT_FALSE(UIRegistry::IsShown(*reg.Find(name))) << k.panel << ": " << name;
        EXPECT_FALSE(test::Tap(scene, "menuButton")) << k.panel;
        EXPECT_TRUE(Shown(engine->controls->HPManaCanvas)) << k.panel;
        k.close();
        Step();
        for (const char* name : controls)
            EXPECT_TRUE(UIRegistry::IsShown(*reg.Find(name))) << k.panel << " closed: " << name;
    }
    EXPECT_TRUE(test::Tap(scene, "menuButton"));
    EXPECT_TRUE(menu->IsOpen());
}

// The phones, and the upright one at its real pixels (three per point), as a phone reports it.
std::vector<ScreenCase> HudScreens() {
    std::vector<ScreenCase> screens = test::PhoneScreens();
    screens.push_back(ScreenCase{1170, 2532, {0, 102, 1170, 2289}});
    return screens;
}

std::string SizedName(const ::testing::TestParamInfo<Sized>& info) {
    const ScreenCase& c = std::get<0>(info.param);
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(HudScreens()),
                                            ::testing::Values(100, 125, 150)),
                         SizedName);

}  // namespace
}  // namespace pm
