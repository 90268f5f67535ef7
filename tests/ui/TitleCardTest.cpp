// The title card greets the first start and every level after it, fades into the level on
// game time, never catches a touch and leaves nothing behind once gone; it fits every screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Config.h"
#include "game/GameTexts.h"
#include "game/ids/FontIds.h"
#include "platform/core/Time.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"
#include "support/ScreenCases.h"
#include "support/UiTap.h"
#include "ui/GUIController.h"
#include "ui/TitleCard.h"

namespace pm {
namespace {

using test::ScreenCase;

class TitleCardTest : public test::GameFixture {
protected:
    TitleCard& card() {
        TitleCard* c = scene.FindObjectOfType<TitleCard>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    float alpha() { return card().titleCardCanvas->alpha; }
    glm::vec2 pebble() { return RectTransform::Of(*card().pebble).anchoredPosition; }
    std::string LevelName(int index) {
        return Config::Instance()->GetLevelConfigModels()[static_cast<size_t>(index)].name;
    }
    bool OverUI(glm::vec2 p) {
        UI::UpdateLayout(scene);
        return UI::IsPointerOverUI(scene, p);
    }
};

TEST_F(TitleCardTest, TheFirstStartIsGreetedAndTheCardFadesIntoTheLevelOnGameTime) {
    Build();
    // Before the first frame: the loading screen the window draws while the level is built.
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(card().loadingCanvas->alpha, 1.0f);
    EXPECT_EQ(card().titleText->text, GameTexts::GAME_TITLE);

    Step();
    ASSERT_TRUE(engine->camera.isIntro);
    EXPECT_EQ(card().loadingCanvas->alpha, 0.0f);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(card().titleText->text, GameTexts::GAME_TITLE);
    EXPECT_EQ(card().subtitleText->text, LevelName(0));
    EXPECT_EQ(card().backdrop->color.a, TitleCard::FIRST_BACKDROP_ALPHA);
    // Shown in full, it still lets a finger through to the play.
    const Screen& screen = scene.Module<Screen>();
    EXPECT_FALSE(OverUI({screen.width() * 0.5f, screen.height() * 0.5f}));

    // The mark moves while the card is up.
    const glm::vec2 before = pebble();
    StepSeconds(TitleCard::HOP_SECONDS * 0.5);
    EXPECT_NE(pebble(), before);

    // Paused, the card and its mark hold still; real time goes on regardless.
    StepSeconds(TitleCard::FADE_START - TitleCard::HOP_SECONDS * 0.5 + 0.3);
    const float fading = alpha();
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    const glm::vec2 held = pebble();
    Time::SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(alpha(), fading);
    EXPECT_EQ(pebble(), held);
    Time::SetTimeScale(1);

    // Gone before the controls come up, and nothing of it is drawn or touched after.
    StepSeconds(TitleCard::FADE_END - TitleCard::FADE_START);
    EXPECT_TRUE(engine->camera.isIntro);
    EXPECT_EQ(alpha(), 0.0f);
    SkipIntro();
    EXPECT_FALSE(engine->camera.isIntro);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(UIRegistry::IsShown(card().titleCardCanvas->sceneObject()));
    EXPECT_EQ(card().introsShown(), 1);
}

TEST_F(TitleCardTest, LaterIntrosNameTheLevelAndItsDifficultyOverTheLevelItself) {
    Start();
    SkipIntro();
    engine->LoadLevelSection(5, 1);
    Step();
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(card().introsShown(), 2);
    EXPECT_EQ(card().titleText->text, LevelName(5));
    EXPECT_EQ(card().subtitleText->text, GameTexts::DIFFICULTY_NAMES[1]);
    EXPECT_LT(card().backdrop->color.a, 1.0f);  // the zoom shows through
    SkipIntro();
    EXPECT_EQ(alpha(), 0.0f);
    // The menu button under where the card was takes a tap.
    EXPECT_TRUE(test::Tap(scene, "menuButton"));

    // A level begun again mid-intro is greeted again from the start.
    engine->LoadLevelSection(6, 0);
    StepSeconds(TitleCard::FADE_END);
    EXPECT_EQ(alpha(), 0.0f);
    engine->LoadLevelSection(6, 0);
    Step();
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(card().introsShown(), 4);
}

TEST_F(TitleCardTest, LaterIntrosShowTheLevelRoundTheWordsButNeverThroughThem) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(390, 844), glm::ivec2(844, 390)}) {
        SCOPED_TRACE(size.x);
        scene.Module<Screen>().SetSize(size.x, size.y);
        if (!engine) Start();
        SkipIntro();
        engine->LoadLevelSection(5, 1);
        Step();
        UI::UpdateLayout(scene);
        ASSERT_LT(card().backdrop->color.a, 1.0f);
        SceneObject* plate = card().sceneObject().Find("SafeArea/TextPlate");
        ASSERT_NE(plate, nullptr);
        const Image* image = plate->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color.a, 1.0f);
        const PixelRect under = RectTransform::Of(*plate).screenRect();
        for (const Text* t : {card().titleText.get(), card().subtitleText.get()}) {
            const PixelRect r = RectTransform::Of(t->sceneObject()).screenRect();
            EXPECT_TRUE(r.y >= under.y && r.y + r.height <= under.y + under.height)
                << t->text << " is not over the plate";
        }
    }
}

TEST_F(TitleCardTest, AReturningPlayerGoesStraightToTheSelector) {
    WriteSave(R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":320}],)"
              R"("powerUps":[],"lastPowerUpBonusTime":63933616800})");
    Start();
    EXPECT_TRUE(engine->guiController->IsLevelSelectorShown());
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(card().loadingCanvas->alpha, 0.0f);
    EXPECT_TRUE(test::Tap(scene, "levelSelectorButtonsCanvas/0"));
}

class TitleCardLayoutTest : public TitleCardTest,
                            public ::testing::WithParamInterface<ScreenCase> {};

// Its words, mark and loading line inside the safe area and apart, the longest level name
// within its box, and light words on the dark backdrop.
TEST_P(TitleCardLayoutTest, EveryPartFitsInsideTheSafeAreaAndReads) {
    const ScreenCase c = GetParam();
    c.ApplyTo(scene.Module<Screen>());
    Build();
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    std::string longest;
    for (const LevelConfigModel& l : Config::Instance()->GetLevelConfigModels())
        if (l.name.size() > longest.size()) longest = l.name;
    TitleCard& t = card();
    UI::UpdateLayout(scene);

    for (const std::string& title : {std::string(GameTexts::GAME_TITLE), longest}) {
        t.titleText->text = title;
        t.subtitleText->text = longest;
        EXPECT_TRUE(test::TextFits(*font, *t.titleText)) << title;
        EXPECT_TRUE(test::TextFits(*font, *t.subtitleText)) << longest;
    }
    Text* loading = t.loadingCanvas->sceneObject().GetComponentInChildren<Text>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(test::TextFits(*font, *loading));

    const PixelRect parts[] = {RectTransform::Of(t.titleText->sceneObject()).screenRect(),
                               RectTransform::Of(t.subtitleText->sceneObject()).screenRect(),
                               RectTransform::Of(*t.pebble->parent()->parent()).screenRect(),
                               RectTransform::Of(t.loadingCanvas->sceneObject()).screenRect()};
    for (size_t i = 0; i < std::size(parts); ++i) {
        EXPECT_TRUE(test::Inside(parts[i], c.safe)) << i;
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(test::Overlap(parts[i], parts[j])) << i << " and " << j;
    }
    // The pebble's highest hop stays inside its mark.
    RectTransform::Of(*t.pebble).anchoredPosition =
        TitleCard::PebbleOffset(TitleCard::HOP_SECONDS * 0.5f);
    EXPECT_TRUE(test::Inside(RectTransform::Of(*t.pebble).screenRect(), parts[2]));

    // Over the later intros' lighter backdrop too, seen against the level's floor.
    const glm::vec4 floor{0.45f, 0.62f, 0.32f, 1};
    glm::vec4 later = t.backdrop->color;
    later.a = TitleCard::LATER_BACKDROP_ALPHA;
    for (const Text* text : {t.titleText.get(), t.subtitleText.get(), loading}) {
        EXPECT_GE(test::Contrast(text->color, t.backdrop->color), 4.5f);
        EXPECT_GE(test::Contrast(text->color, test::Over(later, floor)), 4.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleCardLayoutTest, ::testing::ValuesIn(test::PhoneScreens()),
                         test::ScreenName);

}  // namespace
}  // namespace pm
