// The level selector: which levels and difficulties open for which records, what each level
// button shows, what a press reports, and a layout that fits phones and desktops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/ids/FontIds.h"
#include "game/ids/TextureIds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/render/Font.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"
#include "support/ScreenCases.h"
#include "ui/GUIController.h"
#include "ui/LevelSelectorButton.h"
#include "ui/UIShake.h"

namespace pm {
namespace {

using test::ScreenCase;

// A save's tail with the daily bonus already given on the fixture's day, so the selector
// opens with no alert over it.
const std::string NO_BONUS_DUE =
    R"("powerUps":[],"lastPowerUpBonusTime":)" +
    std::to_string(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0) / Time::TICKS_PER_SECOND) + "}";
// The tail brings its own closing brace, so this half leaves the object open after the comma; the
// two make one JSON object only when joined in this order.
const std::string EMPTY_SAVE = R"({"levelStates":[],)" + NO_BONUS_DUE;

// A test starts the game, by Open() or Start(), before it uses gui() or the helpers built on it,
// since they dereference the running engine's controller. The helpers take a zero-based position
// in a row of buttons, not a level id.
class LevelSelectorTest : public test::GameFixture {
protected:
    GUIController& Open() {
        // Written before the start, so that the selector comes up from known records and without
        // an alert lying over the buttons.
        WriteSave(EMPTY_SAVE);
        Start();
        return gui();
    }
    GUIController& gui() { return *engine->guiController; }
    SceneObject& LevelButton(int k) { return *gui().levelSelectorButtonsCanvas->child(k); }
    LevelSelectorButton& Looks(int k) {
        return *LevelButton(k).GetComponent<LevelSelectorButton>();
    }
    SceneObject& DifficultyButton(int i) {
        return *gui().levelSelectorDifficultyButtonsCanvas->child(i);
    }
    bool Pressable(SceneObject& o) { return o.GetComponent<Button>()->interactable; }
    float LockAlpha(SceneObject& o) { return o.Find("Lock")->GetComponent<CanvasGroup>()->alpha; }
    std::vector<std::string> StarSprites(int k) {
        std::vector<std::string> out;
        SceneObject& row = Looks(k).starsCanvas->sceneObject();
        for (size_t i = 0; i < row.childCount(); ++i)
            out.push_back(row.child(i)->GetComponent<Image>()->sprite);
        return out;
    }
    int ButtonSounds() { return scene.Module<Audio>().recording()->CountPlays("Sounds/UI/button"); }
    // Records what the level buttons report instead of starting a level.
    void RecordSelections() {
        // The lambda keeps this, so it may run only while the fixture lives. Installing it again
        // does not clear what was recorded before.
        gui().onLevelSelected = [this](int level, int difficulty) {
            selections.emplace_back(level, difficulty);
        };
    }

    std::vector<std::pair<int, int>> selections;
};

const std::string FILLED = TextureIds::STAR_FILLED;
const std::string EMPTY = TextureIds::STAR_EMPTY;

TEST_F(LevelSelectorTest, OneButtonPerShownLevelNamedAfterIt) {
    GUIController& g = Open();
    std::vector<std::string> shown;
    // Levels with show off get no button, so the position k counts shown levels in the order of
    // the configuration.
    for (const LevelConfigModel& l : Config::Instance()->GetLevelConfigModels())
        if (l.show) shown.push_back(l.name);
    // Fatal, because the loop below takes a child for each expected name and would reach past the
    // last button if there were fewer.
    ASSERT_EQ(g.levelSelectorButtonsCanvas->childCount(), shown.size());
    for (size_t k = 0; k < shown.size(); ++k)
        EXPECT_EQ(Looks(static_cast<int>(k)).titleText->text, shown[k]) << k;
    EXPECT_EQ(g.levelSelectorDifficultyButtonsCanvas->childCount(), 3u);
    EXPECT_TRUE(g.IsLevelSelectorShown());
}

// All cases run on one open selector, so a lock, score or star row left over from the case before
// also shows up as a failure.
TEST_F(LevelSelectorTest, RecordsUnlockLevelsAndDifficulties) {
    // This local name hides the UI class Button inside the test body. Pressable() is defined
    // outside it and still asks for the component.
    struct Button {
        int k;  // position among the level buttons; its level id is k + 1
        // Kept apart because an open level need not have a record: after a one-star win on level
        // 1, level 2 is pressable with its stars hidden.
        bool enabled, showStars;
        int stars;
        std::string score;
    };
    struct Case {
        const char* name;
        std::vector<Level> records;
        int difficulty;
        std::vector<Button> buttons;
        std::vector<bool> difficulties;
    };
    // The rows spell out the rules. A level is open if it is the first, has a record at the
    // selected difficulty, or follows a level with at least one star there: a record of level 5
    // with two stars opens 5 and 6 but not 4. A further difficulty asks for a record of level 12
    // at the one just before it, with no star needed, so level 12 at difficulty 1 opens difficulty
    // 2 while 1 itself stays locked.
    const Case cases[] = {
        {"a fresh game",
         {},
         0,
         {{0, true, false, 0, ""}, {1, false, false, 0, ""}, {15, false, false, 0, ""}},
         {true, false, false}},
        {"level 1 won with one star",
         {Level(1, 0, 1, 320)},
         0,
         {{0, true, true, 1, "320"}, {1, true, false, 0, ""}, {2, false, false, 0, ""}},
         {true, false, false}},
        {"level 1 won with no star keeps level 2 locked",
         {Level(1, 0, 0, 150)},
         0,
         {{0, true, true, 0, "150"}, {1, false, false, 0, ""}},
         {true, false, false}},
        {"a stored score of 0 shows no score",
         {Level(1, 0, 2, 0)},
         0,
         {{0, true, true, 2, ""}, {1, true, false, 0, ""}},
         {true, false, false}},
        {"a record without its predecessor",
         {Level(5, 0, 2, 700)},
         0,
         {{3, false, false, 0, ""}, {4, true, true, 2, "700"}, {5, true, false, 0, ""}},
         {true, false, false}},
        {"level 12 won even with no star opens the next difficulty",
         {Level(12, 0, 0, 90)},
         0,
         {{11, true, true, 0, "90"}, {12, false, false, 0, ""}},
         {true, true, false}},
        {"the third difficulty asks for level 12 at the second",
         {Level(12, 1, 3, 900)},
         1,
         {{0, true, false, 0, ""}, {11, true, true, 3, "900"}},
         {true, false, true}},
        {"another difficulty shows only its own records",
         {Level(1, 0, 3, 999), Level(12, 0, 1, 300)},
         1,
         {{0, true, false, 0, ""}, {1, false, false, 0, ""}},
         {true, true, false}},
    };
    GUIController& g = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records have to be in place before SelectDifficulty() brings the buttons up to date.
        // Called directly it also accepts a locked difficulty, which the case with level 12 at the
        // second one relies on.
        engine->progress.levels = c.records;
        g.SelectDifficulty(c.difficulty);
        for (const Button& b : c.buttons) {
            SCOPED_TRACE(b.k);
            LevelSelectorButton& looks = Looks(b.k);
            EXPECT_EQ(Pressable(LevelButton(b.k)), b.enabled);
            EXPECT_EQ(LockAlpha(LevelButton(b.k)), b.enabled ? 0.0f : 1.0f);
            EXPECT_EQ(looks.starsCanvas->alpha, b.showStars ? 1.0f : 0.0f);
            EXPECT_EQ(looks.scoreText->text, b.score);
            std::vector<std::string> sprites;
            // Two stars give filled, filled, empty. The sprites are compared even where the row is
            // hidden, so a level without a record must have gone back to three empty stars.
            for (int i = 1; i <= 3; ++i) sprites.push_back(i <= b.stars ? FILLED : EMPTY);
            EXPECT_EQ(StarSprites(b.k), sprites);
        }
        for (size_t i = 0; i < c.difficulties.size(); ++i) {
            EXPECT_EQ(Pressable(DifficultyButton(static_cast<int>(i))), c.difficulties[i]) << i;
            EXPECT_EQ(LockAlpha(DifficultyButton(static_cast<int>(i))),
                      c.difficulties[i] ? 0.0f : 1.0f);
        }
    }
}

TEST_F(LevelSelectorTest, APressReportsTheLevelAndTheDifficultyOfTheMoment) {
    // Level 1 with a star opens level 2, and level 12 opens the second difficulty although it has
    // no star. Level 2 has no record, so level 3 stays locked, and so does the third difficulty.
    WriteSave(std::string(R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":320},)"
                          R"({"id":12,"difficulty":0,"stars":0,"score":50}],)") +
              NO_BONUS_DUE);
    Start();
    RecordSelections();
    const int sounds = ButtonSounds();
    const int pulses = fakes.haptics->pulses;
    Tap(LevelButton(1));
    ASSERT_EQ(selections, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_EQ(fakes.haptics->pulses, pulses + 1);

    Tap(LevelButton(2));  // locked: no report, no button sound (the refusal has its own)
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(ButtonSounds(), sounds + 1);

    Tap(DifficultyButton(1));
    EXPECT_EQ(gui().selectedDifficultyValue(), 1);
    // The row's own colours, written out: not the alert buttons' 222/210/73 and 222/149/73.
    EXPECT_EQ(DifficultyButton(1).GetComponent<Image>()->color,
              glm::vec4(0.871f, 0.825f, 0.286559f, 1));
    // The button just left must take the unselected colour back. The comparison is exact: 222/255
    // is about 0.8706 and would not equal 0.871.
    EXPECT_EQ(DifficultyButton(0).GetComponent<Image>()->color,
              glm::vec4(0.871f, 0.5858163f, 0.286559f, 1));
    EXPECT_FALSE(Looks(0).showStars());  // difficulty 1 has no record of level 1
    Tap(LevelButton(0));
    EXPECT_EQ(selections.back(), (std::pair<int, int>{1, 1}));

    Tap(DifficultyButton(2));  // locked: stays on difficulty 1
    EXPECT_EQ(gui().selectedDifficultyValue(), 1);
}

// Reading the names from the configuration lets the expected messages follow a renamed level. An
// unknown id yields a telling text that then shows up in the message comparison.
std::string LevelName(int id) {
    for (const LevelConfigModel& l : Config::Instance()->GetLevelConfigModels())
        if (l.id == id) return l.name;
    return "level " + std::to_string(id) + " missing";
}

// A tap on a locked level or difficulty is refused aloud (the error sound and a pulse), its
// button shakes, and the message names what opens it; an open button says nothing of the kind.
TEST_F(LevelSelectorTest, ALockedTapSaysWhatOpensIt) {
    struct Case {
        const char* name;
        std::vector<Level> records;
        bool difficultyButton;
        int button;
        std::string message;  // empty: the button is open
    };
    // The message names the immediate predecessor, not the last level won: with one star on level
    // 1, position 2 is level 3 and asks for a star on level 2. A difficulty likewise names the one
    // just before it.
    const Case cases[] = {
        {"the level after one without a star",
         {Level(1, 0, 1, 320)},
         false,
         2,
         "Earn a star on " + LevelName(2) + " to open " + LevelName(3)},
        {"a level whose predecessor was won with no star",
         {Level(1, 0, 0, 100)},
         false,
         1,
         "Earn a star on " + LevelName(1) + " to open " + LevelName(2)},
        {"the second difficulty", {}, true, 1, "Win " + LevelName(12) + " on Easy to open Normal"},
        {"the third difficulty with the second open",
         {Level(12, 0, 0, 90)},
         true,
         2,
         "Win " + LevelName(12) + " on Normal to open Hard"},
        {"an open difficulty", {Level(12, 0, 0, 90)}, true, 1, ""},
    };
    GUIController& g = Open();
    Audio& audio = scene.Module<Audio>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->progress.levels = c.records;
        g.SelectDifficulty(0);
        // Clears the message of the case before. The open difficulty expects an empty text and
        // would otherwise find the last refusal still written there.
        g.ShowInlineAlert("", 0);
        RecordSelections();
        SceneObject& button =
            c.difficultyButton ? DifficultyButton(c.button) : LevelButton(c.button);
        const int errors = audio.recording()->CountPlays("Sounds/UI/error");
        const int pulses = fakes.haptics->pulses;
        const float restX = RectTransform::Of(button).screenRect().x;
        Tap(button);
        const bool locked = !c.message.empty();
        EXPECT_EQ(g.inlineAlertText->text, c.message);
        EXPECT_EQ(audio.recording()->CountPlays("Sounds/UI/error"), errors + (locked ? 1 : 0));
        EXPECT_EQ(fakes.haptics->pulses, pulses + 1);
        // Holds for the open button too, since a difficulty press selects without reporting a
        // level.
        EXPECT_TRUE(selections.empty());
        if (!locked) continue;
        EXPECT_TRUE(UIRegistry::IsShown(*g.inlineAlertText->sceneObject().parent()));
        EXPECT_NE(RectTransform::Of(button).screenRect().x, restX);  // shaking
        // The extra 0.05 s carries the clock past the end of the shake. The check after it is
        // exact: the shake must put the position back, not merely near it.
        StepSeconds(UIShake::DURATION + 0.05);
        EXPECT_EQ(RectTransform::Of(button).screenRect().x, restX);  // back at rest
        EXPECT_EQ(g.selectedDifficultyValue(), 0);
        // Counted on top of the shake's time, so the wait is longer than the message lasts and its
        // panel must be gone.
        StepSeconds(GUIController::LOCKED_MESSAGE_DURATION);
        EXPECT_FALSE(UIRegistry::IsShown(*g.inlineAlertText->sceneObject().parent()));
    }
}

TEST_F(LevelSelectorTest, ReopensAtTheDifficultyLastPlayedAndHidesTheResults) {
    GUIController& g = Open();
    // Difficulty 2 is neither the starting one nor the one last played, so finding 1 after the
    // reopening shows that it was taken from engine->currentDifficulty.
    g.SelectDifficulty(2);
    engine->currentDifficulty = 1;
    g.endPanel->SetShown(true);
    g.HideLevelSelector();
    EXPECT_FALSE(g.IsLevelSelectorShown());
    g.ShowLevelSelector();
    EXPECT_TRUE(g.IsLevelSelectorShown());
    EXPECT_EQ(g.selectedDifficultyValue(), 1);
    EXPECT_FALSE(g.IsEndGameShown());
}

class SelectorLayoutTest : public LevelSelectorTest,
                           public ::testing::WithParamInterface<ScreenCase> {};

// The slack widens the area by half a pixel on each side: a left edge 0.4 outside still passes,
// 0.6 does not.
bool Inside(const PixelRect& r, const PixelRect& area) {
    const float e = 0.5f;  // rounding of the scaled layout
    return r.x >= area.x - e && r.y >= area.y - e && r.x + r.width <= area.x + area.width + e &&
           r.y + r.height <= area.y + area.height + e;
}

// Rects overlap when they share more than 0.01 on both axes. Neighbours that just touch pass: with
// a from 0 to 100 and b starting at 100, the test 100.01 < 100 is false.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    const float e = 0.01f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

// The em size in screen pixels of a label as laid out.
float FontPixels(const Text& t) {
    // The frame's scale turns the font size from layout units into screen pixels: a size of 26 at
    // scale 0.5 is 13 pixels.
    return static_cast<float>(t.fontSize) *
           RectTransform::Of(t.sceneObject()).ComputeFrame().scale.y;
}

constexpr float MIN_TOUCH = 44;     // a fingertip, in screen pixels
constexpr float MIN_READABLE = 13;  // the smallest em we accept for a name

TEST_P(SelectorLayoutTest, EverythingFitsTheSafeAreaLargeEnoughToTouchAndRead) {
    const ScreenCase c = GetParam();
    // Set before the selector opens, so that it is laid out for this screen from the start; a
    // frame then runs before the rects are read.
    c.ApplyTo(scene.Module<Screen>());
    GUIController& g = Open();
    Step();

    // Levels and difficulties share one list so that the pairwise check also catches a level
    // button lying over a difficulty button. The pointers are borrowed from the scene.
    std::vector<std::pair<std::string, SceneObject*>> pieces;
    for (size_t k = 0; k < g.levelSelectorButtonsCanvas->childCount(); ++k)
        pieces.push_back({"level " + std::to_string(k + 1), &LevelButton(static_cast<int>(k))});
    for (int i = 0; i < 3; ++i)
        pieces.push_back({"difficulty " + std::to_string(i), &DifficultyButton(i)});
    for (auto& [name, object] : pieces) {
        const PixelRect r = RectTransform::Of(*object).screenRect();
        EXPECT_TRUE(Inside(r, c.safe)) << name;
        EXPECT_GE(std::min(r.width, r.height), MIN_TOUCH) << name;
    }
    // Starting at i + 1 compares each pair once and never a button with itself, which would
    // overlap.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(RectTransform::Of(*pieces[i].second).screenRect(),
                                 RectTransform::Of(*pieces[j].second).screenRect()))
                << pieces[i].first << " and " << pieces[j].first;
    // Inside each level button: the name, the stars and the score, each readable and apart.
    for (size_t k = 0; k < g.levelSelectorButtonsCanvas->childCount(); ++k) {
        LevelSelectorButton& b = Looks(static_cast<int>(k));
        const PixelRect button = RectTransform::Of(b.sceneObject()).screenRect();
        const PixelRect title = RectTransform::Of(b.titleText->sceneObject()).screenRect();
        const PixelRect stars = RectTransform::Of(b.starsCanvas->sceneObject()).screenRect();
        const PixelRect score = RectTransform::Of(b.scoreText->sceneObject()).screenRect();
        for (const PixelRect& part : {title, stars, score}) EXPECT_TRUE(Inside(part, button)) << k;
        EXPECT_FALSE(Overlap(title, stars)) << k;
        EXPECT_FALSE(Overlap(stars, score)) << k;
        EXPECT_GE(FontPixels(*b.titleText), MIN_READABLE) << k;
        EXPECT_GE(FontPixels(*b.scoreText), MIN_READABLE) << k;
    }
}

TEST_P(SelectorLayoutTest, TheResultsBoxFitsWithItsButtonsLargeEnoughToTouch) {
    const ScreenCase c = GetParam();
    c.ApplyTo(scene.Module<Screen>());
    GUIController& g = Open();
    g.endPanel->SetShown(true);
    Step();
    // The box is found as the OK button's parent; nesting the button one row deeper would make
    // these checks measure that row instead.
    SceneObject* box = g.levelOKButton->sceneObject().parent();
    EXPECT_TRUE(Inside(RectTransform::Of(*box).screenRect(), c.safe));
    for (Button* b : {g.levelOKButton.get(), g.levelShareButton.get()}) {
        const PixelRect r = RectTransform::Of(b->sceneObject()).screenRect();
        EXPECT_GE(std::min(r.width, r.height), MIN_TOUCH) << b->sceneObject().name();
    }
    EXPECT_FALSE(Overlap(RectTransform::Of(g.levelOKButton->sceneObject()).screenRect(),
                         RectTransform::Of(g.levelShareButton->sceneObject()).screenRect()));
    EXPECT_GE(FontPixels(*g.levelTotalScoreText), MIN_READABLE);

    // The longest level name heads the card on one line; the time's caption and the mark of
    // a new best fit their rects, readable, and keep clear of the words and figures around
    // them with the largest figures a result shows.
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    // Each longer name replaces the label's text, so the longest remains at the end. Length is
    // counted in bytes, not in measured width, and hidden levels take part too.
    for (const LevelConfigModel& l : Config::Instance()->GetLevelConfigModels())
        if (l.name.size() > g.levelNameText->text.size()) g.levelNameText->text = l.name;
    g.levelTimeText->text = "99999";
    g.levelBestScoreText->text = "99999";
    g.levelAccuracyText->text = "100%";
    const PixelRect boxRect = RectTransform::Of(*box).screenRect();
    for (const Ref<Text>* t :
         {&g.levelNameText, &g.levelTimeCaptionText, &g.levelNewBestText, &g.levelTimeText,
          &g.levelBestScoreText, &g.levelBestScoreLabelText}) {
        const Text& label = **t;
        EXPECT_TRUE(Inside(RectTransform::Of(label.sceneObject()).screenRect(), boxRect))
            << label.text;
        EXPECT_TRUE(test::TextFits(*font, label)) << label.text;
        EXPECT_GE(FontPixels(label), 12.0f) << label.text;
    }
    EXPECT_EQ(test::LaidOut(*font, *g.levelNameText).lines.size(), 1u);
    EXPECT_EQ(test::LaidOut(*font, *g.levelNewBestText).lines.size(), 1u);
    // From here on the drawn words are compared, since the rects of labels may be larger than
    // their words and meet where no words touch.
    auto words = [&](const Text& t) { return test::InkRect(*font, t); };
    EXPECT_FALSE(Overlap(words(*g.levelNewBestText), words(*g.levelBestScoreText)));
    EXPECT_FALSE(Overlap(words(*g.levelNewBestText), words(*g.levelBestScoreLabelText)));
    EXPECT_FALSE(Overlap(words(*g.levelTimeCaptionText), words(*g.levelTimeText)));
    EXPECT_FALSE(Overlap(words(*g.levelTimeCaptionText), words(*g.levelAccuracyText)));
    // Under the time figure: below it and at its right end.
    EXPECT_LT(words(*g.levelTimeCaptionText).y, words(*g.levelTimeText).y);
    // The right ends must agree to within 2 pixels: a figure from 300 to 380 allows a caption that
    // ends between 378 and 382.
    const PixelRect time = words(*g.levelTimeText), caption = words(*g.levelTimeCaptionText);
    EXPECT_NEAR(caption.x + caption.width, time.x + time.width, 2.0f);
    const PixelRect heading = RectTransform::Of(g.levelNameText->sceneObject()).screenRect();
    EXPECT_FALSE(Overlap(heading, RectTransform::Of(*g.ratingCanvas).screenRect()));
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectorLayoutTest, ::testing::ValuesIn(test::PhoneScreens()),
                         test::ScreenName);

TEST_F(LevelSelectorTest, SetTitleWritesTheButtonsLabel) {
    Open();
    // Called on one button only; the last check shows that the buttons do not share a label.
    Looks(1).SetTitle("Renamed");
    EXPECT_EQ(Looks(1).titleText->text, "Renamed");
    EXPECT_NE(Looks(0).titleText->text, "Renamed");
}

}  // namespace
}  // namespace pm
