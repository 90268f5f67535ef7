#include "app/LevelSelectorLayout.h"

#include <string>

#include "app/UiBuilder.h"
#include "config/Config.h"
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
using ui::Fill;
using ui::Rect;

// Reference pixels of a 1280x720 canvas. A level button is designed at CELL and scaled by its
// grid: about 0.95 of it on a phone held upright (3 columns) or a desktop (6 columns), 0.9
// on a phone held sideways (6 columns of 3 rows), which keeps it well above a thumb's 44
// screen pixels and its name readable. The difficulty row is the only header: a title
// would cost a sideways phone a third of the buttons' size.
const glm::vec2 CELL{200, 170};
constexpr float GAP = 16;
constexpr float MARGIN = 24;
constexpr float TOP = 8;
constexpr float DIFFICULTY_HEIGHT = 76;
constexpr float DIFFICULTY_WIDTH = 200;
constexpr float DIFFICULTY_GAP = 12;
constexpr float STAR = 40;
const glm::vec4 BACKGROUND{0.06f, 0.08f, 0.07f, 1};  // hides the level left behind
const glm::vec4 LEVEL_COLOR{0.16f, 0.22f, 0.17f, 1};
using ui::WHITE;

// A fixed count when the configuration is missing, so the scene still builds.
int ShownLevelCount() {
    Config* config = Config::Instance();
    if (!config) return 0;
    int n = 0;
    for (const LevelConfigModel& l : config->GetLevelConfigModels()) n += l.show ? 1 : 0;
    return n;
}

CanvasGroup* Group(SceneObject& object, float alpha) {
    CanvasGroup* g = object.AddComponent<CanvasGroup>();
    g->alpha = alpha;
    g->blocksRaycasts = false;  // a decoration: the press goes to the button beneath
    return g;
}

void BuildLevelButton(Scene& scene, SceneObject* grid, int k) {
    SceneObject* o = Rect(scene, grid, "Level" + std::to_string(k + 1), {0.5f, 0.5f}, CELL);
    ui::AddButton(scene, *o, TextureIds::BUTTON, "", 0, LEVEL_COLOR);
    LevelSelectorButton* b = o->AddComponent<LevelSelectorButton>();
    // Two lines of name at the top, the stars under them, the score at the bottom.
    b->titleText = AddText(*Rect(scene, o, "Title", {0.5f, 1}, {CELL.x - 16, 68}, {0, -4}), "", 28);

    SceneObject* stars = Rect(scene, o, "Stars", {0.5f, 0.41f}, {3 * STAR + 8, STAR});
    b->starsCanvas = Group(*stars, 0);
    for (int i = 0; i < 3; ++i) {
        SceneObject* star = Rect(scene, stars, "Star" + std::to_string(i + 1), {0, 0.5f},
                                 {STAR, STAR}, {static_cast<float>(i) * (STAR + 4), 0});
        AddImage(*star, TextureIds::STAR_EMPTY, WHITE)->raycastTarget = false;
    }
    b->scoreText = AddText(*Rect(scene, o, "Score", {0.5f, 0}, {CELL.x - 16, 38}, {0, 4}), "", 28);

    SceneObject* lock = Rect(scene, o, "Lock", {0.5f, 0.36f}, {60, 60});
    b->lockCanvas = Group(*lock, 0);
    AddImage(*lock, TextureIds::ICON_LOCK, WHITE)->raycastTarget = false;
}

SceneObject* BuildDifficultyRow(Scene& scene, SceneObject* safe) {
    const float width = 3 * DIFFICULTY_WIDTH + 2 * DIFFICULTY_GAP;
    SceneObject* row =
        Rect(scene, safe, "Difficulties", {0.5f, 1}, {width, DIFFICULTY_HEIGHT}, {0, -TOP});
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = Rect(scene, row, GameTexts::DIFFICULTY_NAMES[i], {0, 0.5f},
                              {DIFFICULTY_WIDTH, DIFFICULTY_HEIGHT},
                              {static_cast<float>(i) * (DIFFICULTY_WIDTH + DIFFICULTY_GAP), 0});
        ui::AddButton(scene, *b, TextureIds::BUTTON, GameTexts::DIFFICULTY_NAMES[i], 28);
        // In the corner, clear of the longest label.
        SceneObject* lock = Rect(scene, b, "Lock", {1, 0.5f}, {28, 28}, {-6, 0});
        Group(*lock, 0);
        AddImage(*lock, TextureIds::ICON_LOCK, WHITE)->raycastTarget = false;
    }
    return row;
}

}  // namespace

void BuildLevelSelector(Scene& scene, SceneObject* canvas, GUIController& gui, UIRegistry& reg) {
    SceneObject* root = Fill(scene, canvas, "LevelSelector");
    gui.levelSelectorPanel = ui::Panel(*root, false);
    AddImage(*root, "", BACKGROUND);  // the whole screen, notch included
    SceneObject* safe = Fill(scene, root, "SafeArea");
    safe->AddComponent<SafeArea>();
    gui.levelSelectorDifficultyButtonsCanvas = BuildDifficultyRow(scene, safe);

    SceneObject* grid = Fill(scene, safe, "Levels");
    RectTransform& r = RectTransform::Of(*grid);
    r.SetOffsetMin({MARGIN, MARGIN});
    r.SetOffsetMax({-MARGIN, -(TOP + DIFFICULTY_HEIGHT + GAP)});
    GridLayoutGroup* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = CELL;
    layout->spacing = {GAP, GAP};
    layout->maxScale = 1.2f;
    layout->childAlignment = TextAnchor::UPPER_CENTER;  // right under the difficulties
    const int n = ShownLevelCount();
    for (int k = 0; k < n; ++k) BuildLevelButton(scene, grid, k);
    layout->Arrange();
    gui.levelSelectorButtonsCanvas = grid;

    reg.Register("levelSelectorPanel", gui.levelSelectorPanel.get());
    reg.Register("levelSelectorCanvas", gui.levelSelectorPanel.get());  // its earlier name
    reg.Register("levelSelectorButtonsCanvas", grid);
    reg.Register("levelSelectorDifficultyButtonsCanvas",
                 gui.levelSelectorDifficultyButtonsCanvas.get());
}

}  // namespace pm
