// Alerts read well on every screen: the text wraps inside its own band of the box and never
// under the picture, the box stays on screen, buttons are big enough for a thumb and their
// labels and the panel's text stand out from what lies behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameTexts.h"
#include "game/PowerUpInventory.h"
#include "game/ids/FontIds.h"
#include "platform/backend/sdl/gl/TextLayout.h"
#include "platform/render/Font.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"
#include "support/ScreenCases.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

using test::ScreenCase;

class AlertLayoutTest : public test::GameFixture,
                        public ::testing::WithParamInterface<ScreenCase> {};

using test::Contrast;
using test::Inside;
using test::Overlap;

TEST_P(AlertLayoutTest, TheBonusAlertKeepsItsTextAboveThePictureAndReadable) {
    const ScreenCase c = GetParam();
    scene.Module<Screen>().SetSize(c.width, c.height);
    Start();
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    GUIController& gui = *engine->guiController;
    // The longest of the bonus texts.
    gui.ShowSelectorAlert(GameTexts::POWER_UP_BONUS_TITLE,
                          GameTexts::PowerUpDailyBonus(GameTexts::POWER_UP_DAMAGE_NAME),
                          {GameTexts::OK}, PowerUpInventory::PowerUpPicture(PowerUpType::AIM), 0,
                          [](int) {});
    UI::UpdateLayout(scene);

    const PixelRect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    Text& text = *gui.selectorAlertText;
    Text& title = *gui.selectorAlertTitleText;
    const PixelRect box = RectTransform::Of(*text.sceneObject().parent()).screenRect();
    const PixelRect textRect = RectTransform::Of(text.sceneObject()).screenRect();
    const PixelRect titleRect = RectTransform::Of(title.sceneObject()).screenRect();
    const PixelRect picture = RectTransform::Of(gui.selectorAlertImage->sceneObject()).screenRect();
    const PixelRect buttons = RectTransform::Of(*gui.selectorAlertButtonCanvas).screenRect();

    EXPECT_TRUE(Inside(box, screen));
    for (const PixelRect* r : {&textRect, &titleRect, &picture, &buttons})
        EXPECT_TRUE(Inside(*r, box));
    EXPECT_FALSE(Overlap(textRect, picture));
    EXPECT_FALSE(Overlap(titleRect, textRect));
    EXPECT_FALSE(Overlap(picture, buttons));
    EXPECT_FALSE(Overlap(textRect, buttons));
    EXPECT_LE(test::LaidOut(*font, text).height, textRect.height);
    EXPECT_LE(test::LaidOut(*font, title).height, titleRect.height);

    ASSERT_GT(gui.selectorAlertButtonCanvas->childCount(), 0u);
    SceneObject& ok = *gui.selectorAlertButtonCanvas->child(0);
    const PixelRect okRect = RectTransform::Of(ok).screenRect();
    EXPECT_GE(std::min(okRect.width, okRect.height), 44.0f);
    Text* label = ok.GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(Contrast(label->color, ok.GetComponent<Image>()->color), 4.5f);
}

// The countdown after a watched video stays on one line: wrapped, it read as two messages.
TEST_P(AlertLayoutTest, TheContinueCountdownFitsOnOneLine) {
    const ScreenCase c = GetParam();
    scene.Module<Screen>().SetSize(c.width, c.height);
    Start();
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    GUIController& gui = *engine->guiController;
    const PixelRect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    for (int seconds : {3, 2, 1}) {
        gui.ShowContinueAlert(GameTexts::ContinueIn(seconds));
        UI::UpdateLayout(scene);
        Text& text = *gui.continueText;
        EXPECT_EQ(test::LaidOut(*font, text).lines.size(), 1u) << text.text;
        EXPECT_TRUE(test::TextFits(*font, text)) << text.text;
        EXPECT_TRUE(Inside(RectTransform::Of(text.sceneObject()).screenRect(), screen));
    }
}

// Ink against each light face it is drawn on: the cream panel (its mean colour) and both
// alert button colours.
TEST(AlertColours, DarkInkStandsOutFromEveryLightFace) {
    const glm::vec4 ink{0.13f, 0.1f, 0.07f, 1};
    const glm::vec4 faces[] = {
        {0xfb / 255.0f, 0xf1 / 255.0f, 0xdd / 255.0f, 1},
        {GUIController::PRIMARY_COLOR[0], GUIController::PRIMARY_COLOR[1],
         GUIController::PRIMARY_COLOR[2], 1},
        {GUIController::OTHER_COLOR[0], GUIController::OTHER_COLOR[1],
         GUIController::OTHER_COLOR[2], 1},
        {0.87f, 0.58f, 0.29f, 1},
    };
    for (glm::vec4 face : faces) EXPECT_GE(Contrast(ink, face), 4.5f) << face.r;
}

INSTANTIATE_TEST_SUITE_P(Screens, AlertLayoutTest, ::testing::ValuesIn(test::PhoneScreens()),
                         test::ScreenName);

}  // namespace
}  // namespace pm
