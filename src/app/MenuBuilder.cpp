#include "app/MenuBuilder.h"

#include <functional>
#include <string>

#include "app/UiBuilder.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Fill;
using ui::Rect;

using ui::BUTTON_COLOR;
using ui::WHITE;
// Shared by the two buttons that call BackPressed: resume in the main panel and back in the
// how-to-play panel.
const glm::vec4 RESUME_COLOR{0.87f, 0.82f, 0.29f, 1};

// Reference pixels of a 1280x720 canvas. A phone held sideways keeps about 617 of them in
// height inside its safe area and one held upright about 650 in width, so a box of 560 x 590
// fits both; its buttons of 80 come out at 48 screen pixels on a 390-wide phone.
constexpr float BOX_WIDTH = 560;
// The main panel's five rows set the lower limit: row 4 starts at 92 + 4 * 94 = 468 and ends at
// 548, leaving 42 for the border. A sixth row would end at 642, outside the box.
constexpr float BOX_HEIGHT = 590;
constexpr float TITLE_HEIGHT = 64;
constexpr float BUTTON_WIDTH = 480;
constexpr float BUTTON_HEIGHT = 80;
constexpr float BUTTON_GAP = 14;
// The title ends at 16 + 64 = 80, so the first row or cell starts 12 below it.
constexpr float FIRST_ROW = 92;  // from the box's top
constexpr int CAPTION_SIZE = 30;

// Creates the centred frame and title common to both panels. The box is returned for adding
// children, while its CanvasGroup goes out through group, which is written unchecked and so must
// not be null.
SceneObject* Box(Scene& scene, SceneObject* parent, const std::string& name,
                 const std::string& title, CanvasGroup** group) {
    SceneObject* box = Rect(scene, parent, name, {0.5f, 0.5f}, {BOX_WIDTH, BOX_HEIGHT});
    *group = ui::Panel(*box, false);
    AddImage(*box, TextureIds::PANEL, WHITE);
    AddText(*Rect(scene, box, "Title", {0.5f, 1}, {BOX_WIDTH - 40, TITLE_HEIGHT}, {0, -16}), title,
            44, TextAnchor::MIDDLE_CENTER, ui::INK, false);
    return box;
}

// Which part of a row a button takes.
enum class Span { FULL, LEFT_HALF, RIGHT_HALF };

// A button of a panel's column, row 0 at the top, across the row or half of it; returns its
// label.
Text* ColumnButton(Scene& scene, SceneObject* box, const std::string& name, int row,
                   const std::string& label, glm::vec4 color, std::function<void()> onClick,
                   Span span = Span::FULL) {
    const float y = FIRST_ROW + static_cast<float>(row) * (BUTTON_HEIGHT + BUTTON_GAP);
    const float half = (BUTTON_WIDTH - BUTTON_GAP) / 2;
    const float width = span == Span::FULL ? BUTTON_WIDTH : half;
    const float x = span == Span::FULL        ? 0
                    : span == Span::LEFT_HALF ? -(half + BUTTON_GAP) / 2
                                              : (half + BUTTON_GAP) / 2;
    SceneObject* o = Rect(scene, box, name, {0.5f, 1}, {width, BUTTON_HEIGHT}, {x, -y});
    Button* b = AddButton(scene, *o, TextureIds::BUTTON, label, CAPTION_SIZE, color);
    ui::UseInk(*o);
    b->onClick.AddListener(std::move(onClick));
    return o->GetComponentInChildren<Text>();
}

// A picture at the left end of a column button, clear of its centred caption.
Image* ButtonIcon(Scene& scene, Text& caption) {
    SceneObject* button = caption.sceneObject().parent();
    SceneObject* o = Rect(scene, button, "Icon", {0, 0.5f}, {56, 56}, {18, 0});
    Image* icon = AddImage(*o, "", WHITE);
    icon->raycastTarget = false;  // the button beneath takes the touch
    return icon;
}

// Centre is an offset from the middle of the parent. The object takes the sprite's name, so two
// pictures with one sprite, like the circles in Pinch, are siblings with the same name.
SceneObject* Picture(Scene& scene, SceneObject* parent, const std::string& sprite, glm::vec2 centre,
                     glm::vec2 size) {
    SceneObject* o = Rect(scene, parent, sprite, {0.5f, 0.5f}, size, centre);
    AddImage(*o, sprite, WHITE)->raycastTarget = false;
    return o;
}

// One control explained: a small picture over a caption, in a cell of the 2 x 2 grid.
SceneObject* HowToCell(Scene& scene, SceneObject* box, const std::string& name, int index,
                       const std::string& caption) {
    // Inside the panel picture's border, with the back button clear below the second row.
    constexpr float CELL_WIDTH = 236, CELL_HEIGHT = 182, GAP = 12;
    const float x = (index % 2 == 0 ? -1.0f : 1.0f) * (CELL_WIDTH + GAP) * 0.5f;
    const float y = FIRST_ROW + static_cast<float>(index / 2) * (CELL_HEIGHT + GAP);
    SceneObject* cell = Rect(scene, box, name, {0.5f, 1}, {CELL_WIDTH, CELL_HEIGHT}, {x, -y});
    AddImage(*cell, "", glm::vec4(0, 0, 0, 0.25f))->raycastTarget = false;
    // The caption takes three lines of its size, the pictures what is left above it.
    SceneObject* pictures = Rect(scene, cell, "Pictures", {0.5f, 1}, {CELL_WIDTH, 96}, {0, -2});
    AddText(*Rect(scene, cell, "Caption", {0.5f, 0}, {CELL_WIDTH - 12, 80}, {0, 4}), caption, 22,
            TextAnchor::MIDDLE_CENTER, ui::INK, false);
    return pictures;
}

void AddBackButton(Scene& scene, SceneObject* box, MenuController& menu) {
    MenuController* m = &menu;
    SceneObject* back = Rect(scene, box, MenuController::BACK_BUTTON, {0.5f, 0},
                             {BUTTON_WIDTH, BUTTON_HEIGHT}, {0, 20});
    AddButton(scene, *back, TextureIds::BUTTON, GameTexts::MENU_BACK, CAPTION_SIZE, RESUME_COLOR)
        ->onClick.AddListener([m] { m->BackPressed(); });
    ui::UseInk(*back);
}

void BuildHowToPlay(Scene& scene, SceneObject* safe, MenuController& menu, UIRegistry& reg) {
    CanvasGroup* group = nullptr;
    SceneObject* box = Box(scene, safe, "HowToPlayPanel", GameTexts::MENU_HOW_TO_PLAY, &group);
    menu.howToPlayPanel = group;

    SceneObject* move = HowToCell(scene, box, "Move", 0, GameTexts::HOW_TO_MOVE);
    Picture(scene, move, TextureIds::ARROW_UP, {0, 28}, {38, 38});
    Picture(scene, move, TextureIds::ARROW_DOWN, {0, -28}, {38, 38});
    Picture(scene, move, TextureIds::ARROW_LEFT, {-36, 0}, {38, 38});
    Picture(scene, move, TextureIds::ARROW_RIGHT, {36, 0}, {38, 38});

    SceneObject* cast = HowToCell(scene, box, "Cast", 1, GameTexts::HOW_TO_CAST);
    Picture(scene, cast, TextureIds::ATTACK_FIRE, {-60, 0}, {76, 76});
    Picture(scene, cast, TextureIds::ATTACK_SLOW, {14, 0}, {60, 60});
    Picture(scene, cast, TextureIds::ARROW_RIGHT, {80, 0}, {44, 44});

    SceneObject* area = HowToCell(scene, box, "Area", 2, GameTexts::HOW_TO_AREA);
    Picture(scene, area, TextureIds::ATTACK_AREA, {-40, 0}, {76, 76});
    Picture(scene, area, TextureIds::CIRCLE, {50, 0}, {56, 56});

    SceneObject* pinch = HowToCell(scene, box, "Pinch", 3, GameTexts::HOW_TO_ZOOM);
    Picture(scene, pinch, TextureIds::ARROW_LEFT, {-70, 0}, {44, 44});
    Picture(scene, pinch, TextureIds::CIRCLE, {-24, 0}, {40, 40});
    Picture(scene, pinch, TextureIds::CIRCLE, {24, 0}, {40, 40});
    Picture(scene, pinch, TextureIds::ARROW_RIGHT, {70, 0}, {44, 44});

    AddBackButton(scene, box, menu);
    reg.Register("howToPlayPanel", group);
}

// Which hand holds the spells, calmer effects and the interface's size; each button answers
// after the change, like the sound button.
void BuildSettings(Scene& scene, SceneObject* safe, MenuController& menu, UIRegistry& reg) {
    CanvasGroup* group = nullptr;
    SceneObject* box = Box(scene, safe, "SettingsPanel", GameTexts::MENU_SETTINGS, &group);
    menu.settingsPanel = group;
    MenuController* m = &menu;
    menu.leftHandedMenuButtonText =
        ColumnButton(scene, box, "LeftHandedButton", 0, GameTexts::LeftHandedMenuButton(false),
                     BUTTON_COLOR, [m] {
                         m->LeftHandedMenuButtonTapped();
                         m->ButtonFeedback();
                     });
    menu.reducedMotionMenuButtonText =
        ColumnButton(scene, box, "ReducedMotionButton", 1,
                     GameTexts::ReducedMotionMenuButton(false), BUTTON_COLOR, [m] {
                         m->ReducedMotionMenuButtonTapped();
                         m->ButtonFeedback();
                     });
    menu.uiScaleMenuButtonText = ColumnButton(scene, box, "UIScaleButton", 2,
                                              GameTexts::UIScaleMenuButton(100), BUTTON_COLOR, [m] {
                                                  m->UIScaleMenuButtonTapped();
                                                  m->ButtonFeedback();
                                              });
    AddBackButton(scene, box, menu);
    reg.Register("settingsPanel", group);
    reg.Register("leftHandedMenuButtonText", menu.leftHandedMenuButtonText.get());
    reg.Register("reducedMotionMenuButtonText", menu.reducedMotionMenuButtonText.get());
    reg.Register("uiScaleMenuButtonText", menu.uiScaleMenuButtonText.get());
    reg.RegisterOperation("LeftHandedMenuButtonTapped", box->Find("LeftHandedButton"));
    reg.RegisterOperation("ReducedMotionMenuButtonTapped", box->Find("ReducedMotionButton"));
    reg.RegisterOperation("UIScaleMenuButtonTapped", box->Find("UIScaleButton"));
}

CanvasGroup* BuildMainPanel(Scene& scene, SceneObject* safe, MenuController& menu, Engine& engine,
                            UIRegistry& reg) {
    CanvasGroup* group = nullptr;
    SceneObject* box = Box(scene, safe, "MainPanel", GameTexts::MENU_TITLE, &group);
    MenuController* m = &menu;
    Engine* e = &engine;
    // The first row resumes play: it is the panel's back button.
    ColumnButton(scene, box, MenuController::BACK_BUTTON, 0, GameTexts::MENU_RESUME, RESUME_COLOR,
                 [m] { m->BackPressed(); });
    // Settings answer after the change, so turning sound or vibration on is heard or felt.
    menu.soundMenuButtonText = ColumnButton(
        scene, box, "SoundButton", 1, GameTexts::SoundMenuButton(false), BUTTON_COLOR, [m, e] {
            e->SoundMenuButtonTapped();
            m->ButtonFeedback();
        });
    menu.vibrationsMenuButtonText = ColumnButton(
        scene, box, "VibrationButton", 2, GameTexts::VibrationMenuButton(true), BUTTON_COLOR, [m] {
            m->VibrationMenuButtonTapped();
            m->ButtonFeedback();
        });
    menu.soundMenuButtonIcon = ButtonIcon(scene, *menu.soundMenuButtonText);
    menu.vibrationsMenuButtonIcon = ButtonIcon(scene, *menu.vibrationsMenuButtonText);
    ColumnButton(
        scene, box, "HowToPlayButton", 3, GameTexts::MENU_HOW_TO_PLAY, BUTTON_COLOR,
        [m] {
            m->ButtonFeedback();
            m->OpenPanel(m->howToPlayPanel.get());
        },
        Span::LEFT_HALF);
    ColumnButton(
        scene, box, "SettingsButton", 3, GameTexts::MENU_SETTINGS, BUTTON_COLOR,
        [m] {
            m->ButtonFeedback();
            m->OpenPanel(m->settingsPanel.get());
        },
        Span::RIGHT_HALF);
    ColumnButton(scene, box, "LeaveButton", 4, GameTexts::MENU_LEAVE_LEVEL, BUTTON_COLOR,
                 [m] { m->MainMenuPressed(); });

    reg.Register("mainPanel", group);
    reg.Register("soundMenuButtonText", menu.soundMenuButtonText.get());
    reg.Register("vibrationsMenuButtonText", menu.vibrationsMenuButtonText.get());
    reg.Register("soundMenuButtonIcon", menu.soundMenuButtonIcon.get());
    reg.Register("vibrationsMenuButtonIcon", menu.vibrationsMenuButtonIcon.get());
    reg.RegisterOperation("BackPressed", box->Find(MenuController::BACK_BUTTON));
    reg.RegisterOperation("SoundMenuButtonTapped", box->Find("SoundButton"));
    reg.RegisterOperation("VibrationMenuButtonTapped", box->Find("VibrationButton"));
    reg.RegisterOperation("OpenPanel", box->Find("HowToPlayButton"));
    reg.RegisterOperation("MainMenuPressed", box->Find("LeaveButton"));
    reg.Register("settingsButton", box->Find("SettingsButton"));
    return group;
}

}  // namespace

MenuController* BuildMenu(Scene& scene, SceneObject* canvas, Engine& engine, Button* menuButton,
                          UIRegistry& reg) {
    SceneObject* root = Fill(scene, canvas, "Menu");
    root->AddComponent<CanvasGroup>()->SetShown(false);
    // Dims the play behind it and keeps touches off the HUD while the menu is open.
    AddImage(*root, "", glm::vec4(0, 0, 0, 0.45f));
    SceneObject* safe = Fill(scene, root, "SafeArea");
    safe->AddComponent<SafeArea>();
    MenuController* menu = root->AddComponent<MenuController>();
    menu->mainPanel = BuildMainPanel(scene, safe, *menu, engine, reg);
    BuildHowToPlay(scene, safe, *menu, reg);  // after the main panel, so drawn over it
    BuildSettings(scene, safe, *menu, reg);
    if (menuButton) {
        menuButton->onClick.AddListener([menu] { menu->Open(); });
        reg.RegisterOperation("Open", &menuButton->sceneObject());
    }
    return menu;
}

}  // namespace pm
