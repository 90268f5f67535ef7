// The player's settings: a left hand's mirrored HUD, the interface's size and calmer effects,
// stored beside "Muted" and "Vibration", applied at start and changed from the menu's panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/HudArrangement.h"
#include "app/HudLayout.h"
#include "app/PanelSizer.h"
#include "game/GameSettings.h"
#include "game/GameTexts.h"
#include "game/ids/FontIds.h"
#include "input/Controls.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Font.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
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
using Layout = std::tuple<ScreenCase, int, bool>;  // screen, UI size, left-handed

void Store(const char* key, int value) {
    SettingsStore{DataFolder::Default()}.SetInt(key, value);
}

class SettingsLayoutTest : public test::GameFixture, public ::testing::WithParamInterface<Layout> {
protected:
    void StartWith(const Layout& p) {
        std::get<0>(p).ApplyTo(scene.Module<Screen>());
        Store(GameSettings::UI_SCALE_KEY, std::get<1>(p));
        Store(GameSettings::LEFT_HANDED_KEY, std::get<2>(p) ? 1 : 0);
        Start();
        engine->LoadLevelSection(5, 0);  // every button of play is shown
        SkipIntro();
    }
};

std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) {
    const ScreenCase& c = std::get<0>(info.param);
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
           std::to_string(std::get<1>(info.param)) + (std::get<2>(info.param) ? "_left" : "_right");
}

TEST_P(SettingsLayoutTest, TheHudStaysInsideTheSafeAreaApartAndOnTheChosenSide) {
    const Layout p = GetParam();
    const ScreenCase c = std::get<0>(p);
    StartWith(p);
    const auto pieces = test::HudPieces(*engine);
    for (auto& [name, object] : pieces)
        EXPECT_TRUE(test::Inside(RectTransform::Of(*object).screenRect(), c.safe)) << name;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(test::Overlap(RectTransform::Of(*pieces[i].second).screenRect(),
                                       RectTransform::Of(*pieces[j].second).screenRect()))
                << pieces[i].first << " and " << pieces[j].first;

    const float middle = static_cast<float>(c.width) / 2;
    const bool left = std::get<2>(p);
    Controls& k = *engine->controls;
    for (Ref<Button>* b : {&k.spellButton1, &k.spellButton2, &k.spellButton3}) {
        const PixelRect r = RectTransform::Of((*b)->sceneObject()).screenRect();
        if (left)
            EXPECT_GE(r.x, middle) << "spells on the right for a left hand";
        else
            EXPECT_LE(r.x + r.width, middle);
    }
    const PixelRect menu = RectTransform::Of(k.menuButton->sceneObject()).screenRect();
    const PixelRect powerUps =
        RectTransform::Of(*engine->guiController->quickSlots.powerUpsPanel).screenRect();
    EXPECT_EQ(menu.x + menu.width <= middle, left) << "the menu button takes the other corner";
    EXPECT_EQ(powerUps.x + powerUps.width <= middle, left);
    EXPECT_EQ(engine->monsterCount->alignment,
              left ? TextAnchor::MIDDLE_RIGHT : TextAnchor::MIDDLE_LEFT)
        << "the counter reads from the edge it hugs";
}

// The chosen size is the size every piece of the HUD and its words are drawn at, on every
// screen (the denser arrangements make the room), and the words still fit their boxes.
TEST_P(SettingsLayoutTest, EveryHudPieceTakesTheChosenSizeAndItsWordsFit) {
    const Layout p = GetParam();
    const ScreenCase c = std::get<0>(p);
    StartWith(p);
    const float size = static_cast<float>(std::get<1>(p)) / 100;
    // Screen pixels per reference pixel at 100% (the canvas's match of width and height).
    const float base =
        std::sqrt(static_cast<float>(c.width) / 1280 * static_cast<float>(c.height) / 720);
    const HudLayout* layout = scene.FindObjectOfType<HudLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->hudScale(), size);
    Controls& k = *engine->controls;
    GUIController& gui = *engine->guiController;
    const struct {
        const char* name;
        SceneObject* object;
        float height;  // at 100%, reference pixels
    } pieces[] = {
        {"spellButton1", &k.spellButton1->sceneObject(), HudArrangement::SPELL_BUTTON},
        {"menu", &k.menuButton->sceneObject(), HudArrangement::MENU_BUTTON},
        {"powerUp0", gui.quickSlots.powerUpsPanel->child(0), HudArrangement::POWER_UP},
        {"HP", &k.HPManaCanvas->sceneObject(), HudArrangement::HEALTH.y},
        {"monsterCount", &engine->monsterCount->sceneObject(), HudArrangement::COUNTER.y},
    };
    for (const auto& piece : pieces)
        EXPECT_NEAR(RectTransform::Of(*piece.object).screenRect().height,
                    piece.height * base * size, 0.5f)
            << piece.name;

    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    Text& counter = *engine->monsterCount;
    counter.text = GameTexts::MonsterCount(88, 88);
    Text* hp = scene.Module<UIRegistry>().Find("playerHPText")->GetComponent<Text>();
    ASSERT_NE(hp, nullptr);
    hp->text = "100/100";
    for (Text* label : {&counter, hp}) {
        EXPECT_TRUE(test::TextFits(*font, *label)) << label->text;
        EXPECT_NEAR(test::LaidOut(*font, *label).lines.empty() ? 0 : label->fontSize * base * size,
                    std::round(static_cast<float>(label->fontSize) *
                               RectTransform::Of(label->sceneObject()).ComputeFrame().scale.y),
                    1.0f)
            << label->text << ": drawn at the chosen size";
    }
}

TEST_P(SettingsLayoutTest, EveryMenuPanelStaysInsideTheSafeArea) {
    const Layout p = GetParam();
    const ScreenCase c = std::get<0>(p);
    StartWith(p);
    MenuController& menu = *scene.FindObjectOfType<MenuController>();
    menu.Open();
    for (CanvasGroup* panel :
         {menu.mainPanel.get(), menu.settingsPanel.get(), menu.howToPlayPanel.get()}) {
        menu.OpenPanel(panel);
        UI::UpdateLayout(scene);
        SceneObject& box = panel->sceneObject();
        EXPECT_TRUE(test::Inside(RectTransform::Of(box).screenRect(), c.safe)) << box.name();
        for (size_t i = 0; i < box.childCount(); ++i)
            EXPECT_TRUE(test::Inside(RectTransform::Of(*box.child(i)).screenRect(),
                                     RectTransform::Of(box).screenRect()))
                << box.name() << "/" << box.child(i)->name();
    }
}

// The least UI size each panel reaches where the chosen one does not fit it: the menu's
// panels (560 x 590 reference pixels) are held by a phone's width upright and its height
// sideways; the dialogs (620 wide) by the width upright, the tall one (520) by the height.
float PanelMinimum(const ScreenCase& c, int size, const std::string& panel) {
    const float chosen = static_cast<float>(size) / 100;
    if (size == 100) return chosen;
    const bool menu = panel.find("Panel") != std::string::npos;
    const bool tall = panel == "SelectorAlert";
    if (c.width < c.height) return menu ? 1.12f : 1.01f;             // upright
    if (c.height < 500) return menu ? 1.0f : tall ? 1.07f : chosen;  // sideways
    return menu ? 1.17f : tall ? std::min(chosen, 1.33f) : chosen;
}

// Each panel grows to the chosen size, or as near it as it fits in the safe area by itself
// (never below the stated least), drawn at that size, every word still inside its box.
TEST_P(SettingsLayoutTest, EveryPanelGrowsAsFarAsItFitsWithItsWordsInside) {
    const Layout p = GetParam();
    const ScreenCase c = std::get<0>(p);
    StartWith(p);
    const PanelSizer* sizer = scene.FindObjectOfType<PanelSizer>();
    ASSERT_NE(sizer, nullptr);
    ASSERT_EQ(sizer->panels.size(), 7u) << "three panels of the menu, four dialogs";
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    const float base =
        std::sqrt(static_cast<float>(c.width) / 1280 * static_cast<float>(c.height) / 720);
    const float chosen = static_cast<float>(std::get<1>(p)) / 100;
    for (const Ref<SceneObject>& ref : sizer->panels) {
        SceneObject& box = *ref.get();
        // A dialog's box is named for its dialog.
        const std::string name = box.name() == "Box" ? box.parent()->name() : box.name();
        const float size = sizer->SizeOf(box);
        EXPECT_GE(size, PanelMinimum(c, std::get<1>(p), name) - 0.005f) << name;
        EXPECT_LE(size, chosen + 0.001f) << name;
        const PixelRect r = RectTransform::Of(box).screenRect();
        EXPECT_NEAR(r.width, RectTransform::Of(box).sizeDelta.x * base * size, 0.5f) << name;
        EXPECT_TRUE(test::Inside(r, c.safe)) << name;
        for (Text* label : box.GetComponentsInChildren<Text>()) {
            if (label->text.empty()) continue;
            EXPECT_TRUE(test::TextFits(*font, *label)) << name << ": " << label->text;
        }
    }

    // The boxes that fit themselves grow with the size too, and stay inside.
    GUIController& gui = *engine->guiController;
    gui.ShowLevelSelector();
    gui.endPanel->SetShown(true);
    UI::UpdateLayout(scene);
    SceneObject* results = gui.endPanel->sceneObject().Find("SafeArea/Fit/Box");
    ASSERT_NE(results, nullptr);
    SceneObject* levels = gui.levelSelectorButtonsCanvas.get();
    for (SceneObject* box : {results, levels->child(0), levels->child(levels->childCount() - 1)})
        EXPECT_TRUE(test::Inside(RectTransform::Of(*box).screenRect(), c.safe)) << box->name();
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(test::PhoneScreens()),
                                            ::testing::Values(100, 125, 150), ::testing::Bool()),
                         LayoutName);

class SettingsTest : public test::GameFixture {};

// A larger size shows larger where the screen has the room, and never past the safe area.
TEST_F(SettingsTest, ALargerUISizeGrowsTheHudWhereTheScreenHasRoom) {
    Store(GameSettings::UI_SCALE_KEY, 150);
    Start();
    engine->LoadLevelSection(5, 0);
    SkipIntro();
    const float large =
        RectTransform::Of(engine->controls->spellButton1->sceneObject()).screenRect().width;
    scene.Module<GameSettings>().SetUIScale(100);
    Step();
    const float plain =
        RectTransform::Of(engine->controls->spellButton1->sceneObject()).screenRect().width;
    EXPECT_GT(large, plain * 1.1f);
}

TEST_F(SettingsTest, AStoredValueOutOfRangeFallsBackToItsDefaultWithALogLine) {
    Store(GameSettings::UI_SCALE_KEY, 90);
    Store(GameSettings::LEFT_HANDED_KEY, 2);
    Store(GameSettings::REDUCED_MOTION_KEY, -1);
    std::vector<std::string> lines;
    const int listener =
        Log::AddListener([&](LogLevel, const std::string& t) { lines.push_back(t); });
    Start();
    Log::RemoveListener(listener);
    const GameSettings& s = scene.Module<GameSettings>();
    EXPECT_EQ(s.uiScale(), 100);
    EXPECT_FALSE(s.leftHanded());
    EXPECT_FALSE(s.reducedMotion());
    for (const char* key : {GameSettings::UI_SCALE_KEY, GameSettings::LEFT_HANDED_KEY,
                            GameSettings::REDUCED_MOTION_KEY}) {
        bool named = false;
        for (const std::string& line : lines) named = named || line.find(key) != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
}

// A system that asks for less motion makes calmer effects the first start's choice, stored at
// once; a choice already stored holds either way.
TEST_F(SettingsTest, CalmerEffectsStartAsTheSystemAsksUntilThePlayerChooses) {
    scene.Module<Screen>().SetPrefersReducedMotion(true);
    Start();
    EXPECT_TRUE(scene.Module<GameSettings>().reducedMotion());
    EXPECT_EQ(SettingsStore{DataFolder::Default()}.GetInt(GameSettings::REDUCED_MOTION_KEY, -1), 1);

    scene.Module<GameSettings>().SetReducedMotion(false);
    scene.Module<GameSettings>().Load(scene);
    EXPECT_FALSE(scene.Module<GameSettings>().reducedMotion()) << "the player's choice holds";
}

// The panel's buttons change the setting, its caption and the store at once, and a new start
// finds what was chosen.
TEST_F(SettingsTest, ThePanelsButtonsStoreEachChangeAtOnce) {
    Start();
    engine->LoadLevelSection(5, 0);
    SkipIntro();
    ASSERT_TRUE(test::Tap(scene, "menuButton"));
    Step();
    ASSERT_TRUE(test::Tap(scene, "settingsButton"));
    Step();
    MenuController& menu = *scene.FindObjectOfType<MenuController>();
    ASSERT_TRUE(Shown(menu.settingsPanel));
    EXPECT_TRUE(test::Tap(scene, "LeftHandedMenuButtonTapped"));
    EXPECT_TRUE(test::Tap(scene, "ReducedMotionMenuButtonTapped"));
    EXPECT_TRUE(test::Tap(scene, "UIScaleMenuButtonTapped"));
    Step();
    SettingsStore stored{DataFolder::Default()};
    EXPECT_EQ(stored.GetInt(GameSettings::LEFT_HANDED_KEY), 1);
    EXPECT_EQ(stored.GetInt(GameSettings::REDUCED_MOTION_KEY), 1);
    EXPECT_EQ(stored.GetInt(GameSettings::UI_SCALE_KEY), 125);
    EXPECT_EQ(menu.leftHandedMenuButtonText->text, "Left-handed: On");
    EXPECT_EQ(menu.uiScaleMenuButtonText->text, "UI size: 125%");
}

}  // namespace
}  // namespace pm
