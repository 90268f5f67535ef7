#include "app/GameScene.h"

#include "app/HudBuilder.h"
#include "app/LevelSelectorLayout.h"
#include "app/MenuBuilder.h"
#include "app/PanelSizer.h"
#include "app/ResultsLayout.h"
#include "app/TitleCardLayout.h"
#include "app/UiBuilder.h"
#include "game/Engine.h"
#include "game/GameSettings.h"
#include "game/GameTexts.h"
#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/ResourceCheck.h"
#include "game/ids/SoundIds.h"
#include "game/ids/TextureIds.h"
#include "input/Controls.h"
#include "input/GamepadControls.h"
#include "level/Landscape.h"
#include "level/LevelTemplates.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "sound/SoundController.h"
#include "spells/SpellTemplates.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialMoveAreaPlacer.h"
#include "ui/ContinuePreview.h"
#include "ui/EffectAura.h"
#include "ui/FocusRing.h"
#include "ui/GUIController.h"
#include "ui/HitFeedback.h"
#include "ui/MenuController.h"
#include "ui/RewardedVideoOverlay.h"

namespace pm {
namespace {

using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Fill;
using ui::Panel;
using ui::Rect;

using ui::BUTTON_COLOR;
using ui::INK;
using ui::WHITE;

SceneObject* BuildWorld(Scene& scene) {
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = LevelCamera::CAMERA_START_SIZE;
    // An orthographic view has no eye: a tall one (a phone held upright, the intro's zoom)
    // reaches below the camera's own plane at the bottom of the screen, so draw behind it too,
    // and far enough ahead for the top of the intro's first, widest frames.
    camera->nearClipPlane = -3000;
    camera->farClipPlane = 3000;
    SceneObject* sun = scene.CreateObject("Directional Light");
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::DIRECTIONAL;
    light->intensity = 1.0f;
    sun->SetLocalEulerAngles({50, -30, 0});
    // The level's scenery: each level load builds its land (Landscape) round the arena.
    SceneObject* flat = scene.CreateObject("Flat");
    flat->AddComponent<Landscape>();
    return flat;
}

SceneObject* MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    SceneObject* o = scene.CreateObject(name);
    pm::Canvas* c = o->AddComponent<pm::Canvas>();
    c->sortOrder = sortOrder;
    c->referenceResolution = {1280, 720};
    c->matchWidthOrHeight = 0.5f;  // as readable on a phone held upright as in landscape
    RectTransform::Of(*o);
    return o;
}

// A centred dialog with a title, a text and a button row.
struct Dialog {
    CanvasGroup* group;
    Text* title;
    Text* text;
    SceneObject* buttons;
    Image* picture = nullptr;
};

Dialog BuildDialog(Scene& scene, SceneObject* parent, const std::string& name, bool withPicture) {
    SceneObject* root = Fill(scene, parent, name);
    Dialog d{Panel(*root, false), nullptr, nullptr, nullptr};
    AddImage(*root, "", glm::vec4(0, 0, 0, 0.45f));  // dims and blocks the play field
    // Top to bottom: title, text, picture, buttons, each in its own band of the box so a long
    // text wraps inside its band and never runs under the picture.
    SceneObject* box = Rect(scene, root, "Box", {0.5f, 0.5f}, {620, withPicture ? 520 : 360});
    AddImage(*box, TextureIds::PANEL, WHITE);
    // Dark ink on the cream panel: outlined white text on it read poorly.
    d.title = AddText(*Rect(scene, box, "Title", {0.5f, 1}, {580, 70}, {0, -16}), "", 44,
                      TextAnchor::MIDDLE_CENTER, INK, false);
    SceneObject* text = withPicture ? Rect(scene, box, "Text", {0.5f, 1}, {560, 150}, {0, -92})
                                    : Rect(scene, box, "Text", {0.5f, 0.62f}, {560, 120});
    d.text = AddText(*text, "", 28, TextAnchor::MIDDLE_CENTER, INK, false);
    if (withPicture) {
        SceneObject* pic = Rect(scene, box, "Picture", {0.5f, 0}, {120, 120}, {0, 126});
        d.picture = AddImage(*pic, "", WHITE);
        d.picture->raycastTarget = false;
    }
    d.buttons = Rect(scene, box, "Buttons", {0.5f, 0}, {580, 90}, {0, 20});
    auto* row = d.buttons->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = TextAnchor::MIDDLE_CENTER;
    return d;
}

// A dialog whose two buttons are laid out here: the advert offer first, the alternative next.
SceneObject* BuildTwoButtonDialog(Scene& scene, SceneObject* parent, const std::string& name,
                                  const std::string& title, const std::string& text,
                                  const std::string& first, const std::string& second,
                                  CanvasGroup** group) {
    Dialog d = BuildDialog(scene, parent, name, false);
    d.title->text = title;
    d.text->text = text;
    for (const std::string& label : {first, second}) {
        SceneObject* b = Rect(scene, d.buttons, label, {0.5f, 0.5f}, {260, 80});
        AddButton(scene, *b, TextureIds::BUTTON, label, 30,
                  label == first ? glm::vec4(0.87f, 0.82f, 0.29f, 1) : BUTTON_COLOR);
        if (Text* t = b->GetComponentInChildren<Text>()) {
            t->color = INK;
            t->outline = false;
        }
    }
    *group = d.group;
    return d.buttons;
}

void BuildAlerts(Scene& scene, SceneObject* canvas, GUIController& gui, UIRegistry& reg) {
    Dialog alert = BuildDialog(scene, canvas, "Alert", false);
    gui.alertCanvas = alert.group;
    gui.alertTitleText = alert.title;
    gui.alertText = alert.text;
    gui.alertButtonCanvas = alert.buttons;
    Dialog picture = BuildDialog(scene, canvas, "SelectorAlert", true);
    gui.selectorAlertCanvas = picture.group;
    gui.selectorAlertTitleText = picture.title;
    gui.selectorAlertText = picture.text;
    gui.selectorAlertImage = picture.picture;
    gui.selectorAlertButtonCanvas = picture.buttons;
    CanvasGroup* group = nullptr;
    gui.deathAlertButtonCanvas = BuildTwoButtonDialog(
        scene, canvas, "DeathAlert", GameTexts::DEATH_ALERT_TITLE, GameTexts::DEATH_ALERT_TEXT,
        GameTexts::DEATH_ALERT_CONTINUE, GameTexts::DEATH_ALERT_GIVE_UP, &group);
    gui.deathAlertCanvas = group;
    gui.powerUpAlertButtonCanvas =
        BuildTwoButtonDialog(scene, canvas, "PowerUpAlert", GameTexts::POWER_UP_ALERT_TITLE,
                             GameTexts::POWER_UP_ALERT_TEXT, GameTexts::POWER_UP_ALERT_WATCH,
                             GameTexts::POWER_UP_ALERT_PLAY, &group);
    gui.powerUpAlertCanvas = group;
    SceneObject* cont = Fill(scene, canvas, "ContinueAlert");
    gui.continueAlertCanvas = Panel(*cont, false);
    // Catches every touch while the player waits to stand up: the game is still paused.
    AddImage(*cont, "", glm::vec4(0, 0, 0, 0.2f));
    // One line across a phone held upright: a countdown that wraps reads as two messages.
    // High on the screen, clear of the middle where the camera keeps the player and the
    // marker shows where it will stand up.
    gui.continueText = AddText(*ui::Row(scene, cont, "Text", 0.8f, 160), "", 64);

    reg.Register("alertCanvas", gui.alertCanvas.get());
    reg.Register("alertTitleText", gui.alertTitleText.get());
    reg.Register("alertText", gui.alertText.get());
    reg.Register("alertButtonCanvas", gui.alertButtonCanvas.get());
    reg.Register("selectorAlertCanvas", gui.selectorAlertCanvas.get());
    reg.Register("selectorAlertTitleText", gui.selectorAlertTitleText.get());
    reg.Register("selectorAlertText", gui.selectorAlertText.get());
    reg.Register("selectorAlertImage", gui.selectorAlertImage.get());
    reg.Register("selectorAlertButtonCanvas", gui.selectorAlertButtonCanvas.get());
    reg.Register("deathAlertCanvas", gui.deathAlertCanvas.get());
    reg.Register("deathAlertButtonCanvas", gui.deathAlertButtonCanvas.get());
    reg.Register("powerUpAlertCanvas", gui.powerUpAlertCanvas.get());
    reg.Register("powerUpAlertButtonCanvas", gui.powerUpAlertButtonCanvas.get());
    reg.Register("continueAlertCanvas", gui.continueAlertCanvas.get());
    reg.Register("continueText", gui.continueText.get());
}

// Where a right thumb rests on a phone, held upright or sideways, and where a mouse user
// drags: right of the middle, low, clear of the player in the middle of the screen. A glow
// with the stick in it, as it appears under the finger.
SceneObject* BuildTutorialMoveArea(Scene& scene, SceneObject* overlay,
                                   TutorialController& tutorial) {
    constexpr float AREA = 300;
    SceneObject* area = Rect(scene, overlay, "MoveArea", {0.74f, 0.27f}, {AREA, AREA});
    tutorial.tutorialMoveAreaCanvasGroup = area->AddComponent<CanvasGroup>();
    tutorial.tutorialMoveAreaCanvasGroup->alpha = 0;
    tutorial.tutorialMoveAreaCanvasGroup->blocksRaycasts = false;  // the finger goes through
    AddImage(*area, TextureIds::CIRCLE, glm::vec4(1, 0.92f, 0.55f, 0.35f))->raycastTarget = false;
    SceneObject* ring =
        Rect(scene, area, "Ring", {0.5f, 0.5f}, {HudBuilder::STICK_RING, HudBuilder::STICK_RING});
    AddImage(*ring, TextureIds::STICK_RING, glm::vec4(1, 1, 1, 0.9f))->raycastTarget = false;
    SceneObject* knob =
        Rect(scene, area, "Knob", {0.5f, 0.5f}, {HudBuilder::STICK_KNOB, HudBuilder::STICK_KNOB});
    AddImage(*knob, TextureIds::STICK_KNOB, glm::vec4(1, 1, 1, 0.9f))->raycastTarget = false;
    return area;
}

// The instruction at the top with its picture beside it, in a card narrow enough for a phone
// held upright (about 650 reference pixels across), short enough to leave a phone held
// sideways its play field, and below the health bar that the heal step shows; the blinking
// area where the thumb goes.
void BuildOverlays(Scene& scene, SceneObject* parent, TutorialController& tutorial, Engine& engine,
                   UIRegistry& reg) {
    constexpr float CARD_WIDTH = 620, CARD_HEIGHT = 140, PICTURE = 96, GAP = 16;
    SceneObject* overlay = Fill(scene, parent, "Tutorial");
    tutorial.tutorialCanvasGroup = Panel(*overlay, false);
    tutorial.tutorialCanvasGroup->blocksRaycasts = false;  // instructions never catch touches
    SceneObject* card =
        Rect(scene, overlay, "Instruction", {0.5f, 1}, {CARD_WIDTH, CARD_HEIGHT}, {0, -72});
    SceneObject* pic = Rect(scene, card, "Image", {0, 0.5f}, {PICTURE, PICTURE});
    tutorial.tutorialImage = AddImage(*pic, "", WHITE);
    tutorial.tutorialImage->raycastTarget = false;
    pic->AddComponent<CanvasGroup>()->alpha = 0;
    SceneObject* text = Fill(scene, card, "Text");
    RectTransform::Of(*text).SetOffsetMin({PICTURE + GAP, 0});
    tutorial.tutorialText = AddText(*text, "", 40);
    // Where it is drawn first; each frame it then moves clear of the arena on screen.
    TutorialMoveAreaPlacer* placer = overlay->AddComponent<TutorialMoveAreaPlacer>();
    placer->engine = &engine;
    placer->area = BuildTutorialMoveArea(scene, overlay, tutorial);
    placer->card = card;
    reg.Register("tutorialCanvasGroup", tutorial.tutorialCanvasGroup.get());
    reg.Register("tutorialText", tutorial.tutorialText.get());
    reg.Register("tutorialImage", tutorial.tutorialImage.get());
    reg.Register("tutorialMoveAreaCanvasGroup", tutorial.tutorialMoveAreaCanvasGroup.get());
}

// Over the world and its health bars, under the HUD: the numbers of hits in screen pixels,
// so they are sized from the screen itself, and the red edge of a hit on the player.
void BuildHitFeedback(Scene& scene, Engine& engine, UIRegistry& reg) {
    SceneObject* canvas = MakeCanvas(scene, "FeedbackCanvas", 5);
    canvas->GetComponent<pm::Canvas>()->scaleMode = CanvasScaleMode::CONSTANT_PIXEL_SIZE;
    HitFeedback* feedback = canvas->AddComponent<HitFeedback>();
    SceneObject* edge = Fill(scene, canvas, "Vignette");
    feedback->vignette = AddImage(*edge, TextureIds::VIGNETTE, glm::vec4(0.85f, 0.04f, 0.04f, 0));
    feedback->vignette->raycastTarget = false;  // never in the way of a touch
    feedback->numbersParent = Fill(scene, canvas, "DamageNumbers");
    feedback->playerBar = engine.playerHPSlider;
    if (SceneObject* hpText = reg.Find("playerHPText"))
        feedback->playerHPText = hpText->GetComponent<Text>();
    engine.hitFeedback = feedback;
}

void BuildSounds(SoundController& sounds, SceneObject& engineObject) {
    sounds.buttonClip = LoadClip(SoundIds::BUTTON);
    sounds.errorClip = LoadClip(SoundIds::ERROR);
    sounds.jumpClip = LoadClip(SoundIds::JUMP);
    sounds.levelStartClip = LoadClip(SoundIds::LEVEL_START);
    sounds.playerDeathClip = LoadClip(SoundIds::PLAYER_DEATH);
    sounds.playerWonClip = LoadClip(SoundIds::PLAYER_WON);
    sounds.powerUpClip = LoadClip(SoundIds::POWER_UP);
    sounds.scoreClip = LoadClip(SoundIds::SCORE);
    sounds.audioSource = engineObject.AddComponent<AudioSource>();
}

// The local rewarded video, over everything else (menu and alerts included): a dark screen
// with a little arena where the promotion plays, the seconds left and the close button.
void BuildRewardedVideo(Scene& scene, UIRegistry& reg) {
    SceneObject* canvas = MakeCanvas(scene, "RewardedVideoCanvas", 30);
    auto* overlay = canvas->AddComponent<RewardedVideoOverlay>();
    SceneObject* root = Fill(scene, canvas, "RewardedVideo");
    overlay->rewardedVideoCanvas = Panel(*root, false);
    AddImage(*root, "", glm::vec4(0.04f, 0.06f, 0.05f, 1));  // opaque: the game is paused behind
    SceneObject* safe = Fill(scene, root, "SafeArea");
    safe->AddComponent<SafeArea>();

    AddText(*ui::Row(scene, safe, "Title", 0.78f, 110), GameTexts::GAME_TITLE, 84);
    overlay->rewardedVideoCaptionText =
        AddText(*ui::Row(scene, safe, "Caption", 0.66f, 70), "", 40);

    const float cell = overlay->arenaCellSize;
    SceneObject* stage = Rect(scene, safe, "Stage", {0.5f, 0.45f}, {5 * cell, 2 * cell});
    for (int i = 0; i < 5; ++i) {
        SceneObject* tile = Rect(scene, stage, "Cell" + std::to_string(i), {0.5f, 0},
                                 {cell - 6, cell * 0.5f}, {(static_cast<float>(i) - 2) * cell, 0});
        AddImage(*tile, "", glm::vec4(0.25f, 0.42f, 0.22f, 1))->raycastTarget = false;
    }
    auto piece = [&](const char* name, const char* sprite, glm::vec4 color, float size) {
        SceneObject* o = Rect(scene, stage, name, {0.5f, 0}, {size, size});
        RectTransform::Of(*o).pivot = {0.5f, 0};  // stands on its cell
        AddImage(*o, sprite, color)->raycastTarget = false;
        return o;
    };
    overlay->hero = piece("Hero", TextureIds::CIRCLE, glm::vec4(0.35f, 0.65f, 1, 1), cell * 0.7f);
    overlay->foe = piece("Foe", TextureIds::CIRCLE, glm::vec4(0.9f, 0.3f, 0.25f, 1), cell * 0.7f);
    overlay->bolt = piece("Bolt", TextureIds::ATTACK_FIRE, WHITE, cell * 0.5f);
    // Over the arena's top, clear of the hero's little dance in the scene they show in.
    SceneObject* stars = Rect(scene, stage, "Stars", {0.5f, 1}, {3 * 60 + 2 * 20, 60});
    // Placed by hand: a layout row would measure a star while it is scaled to nothing.
    for (int i = 0; i < 3; ++i)
        AddImage(*Rect(scene, stars, "Star" + std::to_string(i), {0.5f, 0.5f}, {60, 60},
                       {static_cast<float>(i - 1) * 80, 0}),
                 TextureIds::STAR_FILLED, WHITE)
            ->raycastTarget = false;
    overlay->stars = stars;

    overlay->rewardedVideoText = AddText(*ui::Row(scene, safe, "SecondsLeft", 0.15f, 70), "", 44);
    SceneObject* close = Rect(scene, safe, "CloseButton", {1, 1}, {170, 90}, {-24, -24});
    overlay->rewardedVideoCloseButton =
        AddButton(scene, *close, TextureIds::BUTTON, GameTexts::VIDEO_SKIP, 34, BUTTON_COLOR);
    overlay->rewardedVideoCloseText = close->GetComponentInChildren<Text>();

    reg.Register("rewardedVideoCanvas", overlay->rewardedVideoCanvas.get());
    reg.Register("rewardedVideoText", overlay->rewardedVideoText.get());
    reg.Register("rewardedVideoCaptionText", overlay->rewardedVideoCaptionText.get());
    reg.Register("rewardedVideoCloseButton", overlay->rewardedVideoCloseButton.get());
}

// The menu's panels and the dialogs grow to the chosen size each as far as it fits.
void BuildPanelSizer(SceneObject* canvas, GUIController& gui, MenuController* menu) {
    PanelSizer* sizer = canvas->AddComponent<PanelSizer>();
    sizer->canvas = canvas->GetComponent<pm::Canvas>();
    if (menu)
        for (CanvasGroup* panel :
             {menu->mainPanel.get(), menu->howToPlayPanel.get(), menu->settingsPanel.get()})
            if (panel) sizer->panels.emplace_back(&panel->sceneObject());
    for (CanvasGroup* dialog : {gui.alertCanvas.get(), gui.selectorAlertCanvas.get(),
                                gui.deathAlertCanvas.get(), gui.powerUpAlertCanvas.get()})
        if (SceneObject* box = dialog ? dialog->sceneObject().Find("Box") : nullptr)
            sizer->panels.emplace_back(box);
    for (SceneObject* fitted :
         {gui.endPanel ? gui.endPanel->sceneObject().Find("SafeArea/Fit") : nullptr,
          gui.levelSelectorButtonsCanvas.get()})
        if (GridLayoutGroup* grid = fitted ? fitted->GetComponent<GridLayoutGroup>() : nullptr)
            sizer->grids.push_back({grid, grid->maxScale});
}

// The ring round the button keys or a pad are on: over the panels and the alerts, under the
// rewarded video, in screen pixels, since it follows a button's rect on screen.
void BuildFocusRing(Scene& scene, GUIController& gui, MenuController* menu, UIRegistry& reg) {
    SceneObject* canvas = MakeCanvas(scene, "FocusCanvas", 20);
    canvas->GetComponent<pm::Canvas>()->scaleMode = CanvasScaleMode::CONSTANT_PIXEL_SIZE;
    FocusRing* focus = canvas->AddComponent<FocusRing>();
    focus->gui = &gui;
    focus->menu = menu;
    SceneObject* ring = Rect(scene, canvas, "FocusRing", {0, 0}, {0, 0});
    focus->ring = ring->AddComponent<CanvasGroup>();
    focus->ring->alpha = 0;
    focus->ring->blocksRaycasts = false;  // never in the way of a touch
    constexpr float BAR = 4;
    struct Edge {
        const char* name;
        glm::vec2 min, max, size;
    };
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, BAR}},
                          {"Bottom", {0, 0}, {1, 0}, {0, BAR}},
                          {"Left", {0, 0}, {0, 1}, {BAR, 0}},
                          {"Right", {1, 0}, {1, 1}, {BAR, 0}}};
    for (const Edge& e : edges) {
        SceneObject* bar = scene.CreateObject(e.name, ring);
        RectTransform& r = RectTransform::Of(*bar);
        r.anchorMin = e.min;
        r.anchorMax = e.max;
        r.pivot = glm::vec2(0.5f);
        r.sizeDelta = e.size;
        AddImage(*bar, "", glm::vec4(1, 0.93f, 0.45f, 1))->raycastTarget = false;
    }
    reg.Register("focusRing", focus->ring.get());
}

}  // namespace

void RegisterUiTemplates() {
    Resources::RegisterTemplate(ObjectIds::ALERT_BUTTON, [](Scene& scene, SceneObject* parent) {
        SceneObject* o = Rect(scene, parent, "AlertButton", {0.5f, 0.5f}, {240, 80});
        AddButton(scene, *o, TextureIds::BUTTON, "", 30, BUTTON_COLOR);
        AddText(*Fill(scene, o, "Text"), "", 30);
        return o;
    });
    Resources::RegisterTemplate(ObjectIds::NPC_HP_SLIDER, [](Scene& scene, SceneObject* parent) {
        SceneObject* o = scene.CreateObject("NPCHPSlider", parent);
        RectTransform& r = RectTransform::Of(*o);
        r.sizeDelta = {240, 36};
        CanvasGroup* g = o->AddComponent<CanvasGroup>();
        g->blocksRaycasts = false;  // a bar over an enemy never hides the enemy from a tap
        // A light frame sets the bar off any floor, grass or sand or stone; inside it dark is
        // only ever the health gone. The frame is a share of the bar, so it keeps its look
        // at whatever size the bar is drawn over its cell.
        AddImage(*o, "", glm::vec4(0.98f, 0.95f, 0.86f, 1))->raycastTarget = false;
        SceneObject* bar = Fill(scene, o, "Slider");
        RectTransform& inside = RectTransform::Of(*bar);
        inside.anchorMin = {0.04f, 0.2f};
        inside.anchorMax = {0.96f, 0.8f};
        ui::AddBar(scene, *bar, glm::vec4(0.08f, 0.04f, 0.04f, 1), glm::vec4(1.0f, 0.2f, 0.15f, 1));
        return o;
    });
}

Engine* BuildGameScene(Scene& scene) {
    RegisterUiTemplates();
    RegisterSpellTemplates();
    RegisterLevelTemplates();
    ResourceCheck::Run();  // a missing one is named in the log now, not a blank later
    SceneObject* flat = BuildWorld(scene);
    scene.Module<GameSettings>().Load(scene);  // before any piece is laid out
    UIRegistry& reg = scene.Module<UIRegistry>();

    SceneObject* overlayCanvas = MakeCanvas(scene, "WorldOverlayCanvas", 0);
    SceneObject* canvas = MakeCanvas(scene, "Canvas", 10);
    SceneObject* safe = Fill(scene, canvas, "SafeArea");
    safe->AddComponent<SafeArea>();
    GUIController* gui = canvas->AddComponent<GUIController>();
    Controls* controls = canvas->AddComponent<Controls>();
    canvas->AddComponent<GamepadControls>()->controls = controls;

    // Engine's creation hook finds these, so they exist first.
    SceneObject* engineObject = scene.CreateObject("Engine");
    SoundController* sounds = engineObject->AddComponent<SoundController>();
    BuildSounds(*sounds, *engineObject);
    TutorialController* tutorial = engineObject->AddComponent<TutorialController>();
    Engine* engine = engineObject->AddComponent<Engine>();
    engine->flat = flat;
    engine->worldOverlayCanvas = overlayCanvas->GetComponent<pm::Canvas>();
    engine->spellMaterial = RenderResources::LoadMaterial(MaterialIds::SPELL);
    gui->engine = engine;
    controls->engine = engine;
    engineObject->AddComponent<EffectAura>()->engine = engine;

    HudBuilder hud(scene, reg, *controls, *gui, *engine);
    hud.BuildHud(safe);
    hud.BuildOffscreenArrows(safe);
    BuildHitFeedback(scene, *engine, reg);
    BuildOverlays(scene, safe, *tutorial, *engine, reg);
    // Over the play and the tutorial, under the menu, the selector and the alerts.
    BuildTitleCard(scene, canvas, *engine, reg);
    // A level won with the menu open shows its results over the menu.
    MenuController* menu = BuildMenu(scene, canvas, *engine, controls->menuButton.get(), reg);
    // The selector and the results lie under the alerts that may open over them.
    BuildLevelSelector(scene, canvas, *gui, reg);
    BuildResultsPanel(scene, canvas, *gui, reg);
    BuildAlerts(scene, canvas, *gui, reg);  // over the menu: its confirmation shows on top
    // The inline message (a share's confirmation) shows over the results too.
    SceneObject* topSafe = Fill(scene, canvas, "TopSafeArea");
    topSafe->AddComponent<SafeArea>();
    gui->inlineAlertText->sceneObject().parent()->SetParent(topSafe);
    BuildRewardedVideo(scene, reg);
    hud.BuildHudLayout(canvas);
    BuildPanelSizer(canvas, *gui, menu);
    BuildFocusRing(scene, *gui, menu, reg);
    // Last, so that it draws the health bar after the hit feedback has had its say.
    ContinuePreview* preview = engineObject->AddComponent<ContinuePreview>();
    preview->engine = engine;
    preview->hpBar = engine->playerHPSlider;
    return engine;
}

}  // namespace pm
