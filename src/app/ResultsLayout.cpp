#include "app/ResultsLayout.h"

#include <string>

#include "app/UiBuilder.h"
#include "game/GameTexts.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "ui/GUIController.h"
#include "ui/LevelSelectorButton.h"

namespace pm {
namespace {

using ui::AddImage;
using ui::AddText;
using ui::Rect;

// The box in reference pixels; it shrinks when the safe area is smaller (a phone held
// sideways keeps about 1250 x 620 of them, where its buttons still come out at 46 screen
// pixels). From the top: the level's name, the stars, the rating, the score heading, the
// lines (the time with its caption under it) and the buttons.
const glm::vec2 BOX{600, 640};
constexpr float HEADING_TOP = -18;
constexpr float HEADING = 44;
constexpr float STAR = 76;
constexpr float STAR_GAP = 12;
constexpr float STARS_TOP = -64;
constexpr float RATING_TOP = -144;
constexpr float SCORE_TITLE_TOP = -208;
constexpr float LINE = 38;
constexpr float FIRST_LINE = -252;  // from the box's top
constexpr float CAPTION = 26;       // the time line's caption takes this much under it
const glm::vec2 BUTTON{220, 84};
using ui::WHITE;
const glm::vec4 OK_COLOR{0.87f, 0.82f, 0.29f, 1};
const glm::vec4 SHARE_COLOR{0.87f, 0.58f, 0.29f, 1};

// Every label and button fades on its own.
void OwnGroup(SceneObject& object, bool catchesTouches) {
    CanvasGroup* g = object.AddComponent<CanvasGroup>();
    // Labels and stars pass false, so they take no touch meant for something else; BoxButton
    // passes true.
    g->blocksRaycasts = catchesTouches;
}

Text* Label(Scene& scene, SceneObject* box, const std::string& name, glm::vec2 anchor,
            glm::vec2 size, glm::vec2 offset, const std::string& text, int fontSize,
            TextAnchor alignment = TextAnchor::MIDDLE_CENTER) {
    SceneObject* o = Rect(scene, box, name, anchor, size, offset);
    Text* t = AddText(*o, text, fontSize, alignment, ui::INK, false);
    OwnGroup(*o, false);
    return t;
}

// Anchored to the box's bottom centre and raised by 24. At x = -130 and 130, two buttons 220 wide
// leave 40 between them.
Button* BoxButton(Scene& scene, SceneObject* box, const std::string& name, float x,
                  const std::string& label, glm::vec4 color) {
    SceneObject* o = Rect(scene, box, name, {0.5f, 0}, BUTTON, {x, 24});
    Button* b = ui::AddButton(scene, *o, TextureIds::BUTTON, label, 34, color);
    ui::UseInk(*o);
    // Pressable while still transparent: the group fades it but keeps catching touches.
    OwnGroup(*o, true);
    return b;
}

// One score row. The member pointers say which GUIController fields receive the two texts, and the
// names are their registry keys. Building and registering walk the same table, so a new row needs
// a single entry.
struct Line {
    const char* caption;
    Ref<Text> GUIController::*label;
    Ref<Text> GUIController::*value;
    const char* labelName;
    const char* valueName;
};

}  // namespace

void BuildResultsPanel(Scene& scene, SceneObject* canvas, GUIController& gui, UIRegistry& reg) {
    SceneObject* root = ui::Fill(scene, canvas, "EndPanel");
    gui.endPanel = ui::Panel(*root, false);
    AddImage(*root, "", glm::vec4(0, 0, 0, 0.55f));  // dims the won level behind
    SceneObject* safe = ui::Fill(scene, root, "SafeArea");
    safe->AddComponent<SafeArea>();
    SceneObject* fit = ui::Fill(scene, safe, "Fit");
    GridLayoutGroup* fitter = fit->AddComponent<GridLayoutGroup>();
    fitter->cellSize = BOX;
    fitter->padding = {12, 12, 12, 12};
    SceneObject* box = Rect(scene, fit, "Box", {0.5f, 0.5f}, BOX);
    AddImage(*box, TextureIds::PANEL, WHITE);

    // The heading is there from the start; the reveal fades in what the result made.
    gui.levelNameText =
        Label(scene, box, "Level Name", {0.5f, 1}, {560, HEADING}, {0, HEADING_TOP}, "", 38);
    const float starsWidth = 3 * STAR + 2 * STAR_GAP;
    SceneObject* stars = Rect(scene, box, "Rating", {0.5f, 1}, {starsWidth, STAR}, {0, STARS_TOP});
    for (int i = 0; i < 3; ++i) {
        // Pivot at the centre, so a star grows and shrinks about its middle.
        SceneObject* star =
            Rect(scene, stars, "Star" + std::to_string(i + 1), {0, 0.5f}, {STAR, STAR},
                 {static_cast<float>(i) * (STAR + STAR_GAP) + STAR / 2, 0});
        RectTransform::Of(*star).pivot = {0.5f, 0.5f};
        AddImage(*star, TextureIds::STAR_EMPTY, WHITE)->raycastTarget = false;
        OwnGroup(*star, false);
    }
    gui.ratingCanvas = stars;

    gui.levelRatingText =
        Label(scene, box, "Rating Text", {0.5f, 1}, {560, 62}, {0, RATING_TOP}, "", 26);
    gui.levelScoreTitleText = Label(scene, box, "Score Title", {0.5f, 1}, {560, 40},
                                    {0, SCORE_TITLE_TOP}, GameTexts::RESULTS_SCORE_TITLE, 34);

    const Line lines[] = {
        {GameTexts::RESULTS_TIME, &GUIController::levelTimeLabelText, &GUIController::levelTimeText,
         "levelTimeLabelText", "levelTimeText"},
        {GameTexts::RESULTS_ACCURACY, &GUIController::levelAccuracyLabelText,
         &GUIController::levelAccuracyText, "levelAccuracyLabelText", "levelAccuracyText"},
        {GameTexts::RESULTS_POWER_UPS, &GUIController::levelPowerUpsLabelText,
         &GUIController::levelPowerUpsText, "levelPowerUpsLabelText", "levelPowerUpsText"},
        {GameTexts::RESULTS_CONTINUES, &GUIController::levelContinueLabelText,
         &GUIController::levelContinueText, "levelContinueLabelText", "levelContinueText"},
        {GameTexts::RESULTS_TOTAL, &GUIController::levelTotalScoreLabelText,
         &GUIController::levelTotalScoreText, "levelTotalScoreLabelText", "levelTotalScoreText"},
        {GameTexts::RESULTS_BEST, &GUIController::levelBestScoreLabelText,
         &GUIController::levelBestScoreText, "levelBestScoreLabelText", "levelBestScoreText"},
    };
    float y = FIRST_LINE;
    for (const Line& l : lines) {
        gui.*l.label = Label(scene, box, std::string(l.caption) + " Label", {0.5f, 1}, {240, LINE},
                             {-130, y}, l.caption, 30, TextAnchor::MIDDLE_LEFT);
        gui.*l.value = Label(scene, box, std::string(l.caption) + " Value", {0.5f, 1}, {240, LINE},
                             {130, y}, "0", 30, TextAnchor::MIDDLE_RIGHT);
        y -= LINE;
        if (l.value == &GUIController::levelTimeText) {
            // "Time" beside a figure in the thousands read as seconds: it is a bonus in points.
            gui.levelTimeCaptionText =
                Label(scene, box, "Time Caption", {0.5f, 1}, {240, CAPTION}, {130, y},
                      GameTexts::RESULTS_TIME_CAPTION, 22, TextAnchor::UPPER_RIGHT);
            y -= CAPTION;
        }
    }
    // Between the best line's caption and its figure, which both keep to their ends.
    gui.levelNewBestText = Label(scene, box, "New Best", {0.5f, 1}, {200, LINE}, {-10, y + LINE},
                                 GameTexts::RESULTS_NEW_BEST, 24);
    gui.levelNewBestText->color = glm::vec4(0.78f, 0.2f, 0.08f, 1);
    gui.levelShareButton =
        BoxButton(scene, box, "Share", -130, GameTexts::RESULTS_SHARE, SHARE_COLOR);
    gui.levelOKButton = BoxButton(scene, box, "OK", 130, GameTexts::OK, OK_COLOR);
    fitter->Arrange();

    reg.Register("endPanel", gui.endPanel.get());
    reg.Register("ratingCanvas", stars);
    reg.Register("levelRatingText", gui.levelRatingText.get());
    reg.Register("levelScoreTitleText", gui.levelScoreTitleText.get());
    for (const Line& l : lines) {
        reg.Register(l.labelName, (gui.*l.label).get());
        reg.Register(l.valueName, (gui.*l.value).get());
    }
    reg.Register("levelNameText", gui.levelNameText.get());
    reg.Register("levelTimeCaptionText", gui.levelTimeCaptionText.get());
    reg.Register("levelNewBestText", gui.levelNewBestText.get());
    reg.Register("levelShareButton", gui.levelShareButton.get());
    reg.Register("levelOKButton", gui.levelOKButton.get());
}

}  // namespace pm
