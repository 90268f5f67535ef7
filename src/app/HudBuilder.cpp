#include "app/HudBuilder.h"

#include "app/HudArrangement.h"
#include "app/HudLayout.h"
#include "app/UiBuilder.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "ui/GUIController.h"
#include "ui/OffscreenArrows.h"

namespace pm {
namespace {

using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Fill;
using ui::Panel;
using ui::Rect;

const glm::vec4 PANEL_COLOR{0.08f, 0.1f, 0.09f, 0.86f};
using ui::WHITE;

// The play HUD, inside the safe area, in reference pixels of a 1280x720 canvas. A phone held
// upright keeps about 650 x 1410 of them, one held sideways about 1250 x 620 inside its notch:
// every piece hugs an edge or a corner, the thumbs' corners stay apart (spells bottom left,
// power-ups bottom right), and the middle stays free for the play.
namespace hud {
constexpr float MARGIN = HudArrangement::MARGIN;
constexpr float SPELL_BUTTON = HudArrangement::SPELL_BUTTON;
constexpr float SPELL_GAP = HudArrangement::SPELL_GAP;
constexpr float SPELLS_HEIGHT = HudArrangement::SPELLS_LENGTH;
constexpr float POWER_UP = HudArrangement::POWER_UP;
constexpr float POWER_UP_GAP = HudArrangement::POWER_UP_GAP;
constexpr float RING = HudBuilder::STICK_RING;
constexpr float KNOB = HudBuilder::STICK_KNOB;
}  // namespace hud

}  // namespace

void HudBuilder::BuildStick(SceneObject* safe) {
    // First, so that every other piece of the HUD is drawn over the floating stick.
    SceneObject* ring = Rect(scene_, safe, "MoveArea", {0, 0}, {hud::RING, hud::RING});
    RectTransform::Of(*ring).pivot = {0.5f, 0.5f};
    controls_.moveArea = AddImage(*ring, TextureIds::STICK_RING, glm::vec4(1, 1, 1, 0));
    controls_.moveArea->raycastTarget = false;
    SceneObject* knob = Rect(scene_, safe, "MoveHandle", {0, 0}, {hud::KNOB, hud::KNOB});
    RectTransform::Of(*knob).pivot = {0.5f, 0.5f};
    controls_.moveHandle = AddImage(*knob, TextureIds::STICK_KNOB, glm::vec4(1, 1, 1, 0));
    controls_.moveHandle->raycastTarget = false;
    reg_.Register("moveArea", controls_.moveArea.get());
    reg_.Register("moveHandle", controls_.moveHandle.get());
}

void HudBuilder::BuildSpellButtons(SceneObject* safe) {
    SceneObject* spells = Rect(scene_, safe, "Spells", {0, 0},
                               {hud::SPELL_BUTTON, hud::SPELLS_HEIGHT}, {hud::MARGIN, hud::MARGIN});
    controls_.spellsCanvas = Panel(*spells, false);
    gui_.quickSlots.spellSlotPanel = spells;  // each button is the quick slot of its spell
    Ref<Button>* slots[] = {&controls_.spellButton1, &controls_.spellButton2,
                            &controls_.spellButton3};
    for (int i = 0; i < 3; ++i) {
        // Slot 0 at the bottom, nearest the thumb.
        SceneObject* b = Rect(scene_, spells, "SpellButton" + std::to_string(i + 1), {0, 0},
                              {hud::SPELL_BUTTON, hud::SPELL_BUTTON},
                              {0, (hud::SPELL_BUTTON + hud::SPELL_GAP) * static_cast<float>(i)});
        *slots[i] = AddButton(scene_, *b, TextureIds::BUTTON_ROUND, "", 0, PANEL_COLOR);
        reg_.Register("spellButton" + std::to_string(i + 1), slots[i]->get());
    }

    // Shown over the held button itself (the controls move it there), so a cast shows one
    // button: a lit rim, the icon filling with the charge and the spell's name beside it.
    SceneObject* selected =
        Rect(scene_, safe, "SelectedSpell", {0, 0}, {hud::SPELL_BUTTON, hud::SPELL_BUTTON},
             {hud::MARGIN, hud::MARGIN});
    controls_.selectedSpellCanvas = Panel(*selected, false);
    SceneObject* back = Fill(scene_, selected, "Background");
    controls_.selectedSpellBackground = AddImage(*back, "", glm::vec4(1, 1, 1, 0.3f));
    controls_.selectedSpellBackground->raycastTarget = false;
    SceneObject* image = Fill(scene_, selected, "Image");
    controls_.selectedSpellImage = AddImage(*image, "", WHITE);
    controls_.selectedSpellImage->fillMethod = FillMethod::RADIAL_360;
    controls_.selectedSpellImage->raycastTarget = false;
    SceneObject* label = Rect(scene_, selected, "Label", {1, 0.5f}, {220, 44}, {12, 0});
    RectTransform::Of(*label).pivot = {0, 0.5f};
    controls_.selectedSpellLabel = AddText(*label, "", 26, TextAnchor::MIDDLE_LEFT);
    controls_.selectedSpellLabel->raycastTarget = false;
    SceneObject* feedback = Fill(scene_, selected, "Feedback");
    controls_.selectedSpellFeedbackLabel =
        AddText(*feedback, GameTexts::WAIT, QuickSlots::WAIT_FONT_SIZE);
    controls_.selectedSpellFeedbackLabel->raycastTarget = false;
    CanvasGroup* feedbackGroup = feedback->AddComponent<CanvasGroup>();
    feedbackGroup->alpha = 0;
    feedbackGroup->blocksRaycasts = false;

    reg_.Register("spellsCanvas", controls_.spellsCanvas.get());
    reg_.Register("spellSlotPanel", spells);
    reg_.Register("selectedSpellCanvas", controls_.selectedSpellCanvas.get());
    reg_.Register("selectedSpellBackground", controls_.selectedSpellBackground.get());
    reg_.Register("selectedSpellImage", controls_.selectedSpellImage.get());
    reg_.Register("selectedSpellLabel", controls_.selectedSpellLabel.get());
    reg_.Register("selectedSpellFeedbackLabel", controls_.selectedSpellFeedbackLabel.get());
}

void HudBuilder::BuildPowerUps(SceneObject* safe) {
    SceneObject* powerUps = Rect(scene_, safe, "PowerUps", {1, 0},
                                 {3 * hud::POWER_UP + 2 * hud::POWER_UP_GAP, hud::POWER_UP},
                                 {-hud::MARGIN, hud::MARGIN});
    controls_.powerUpsCanvas = Panel(*powerUps, false);
    gui_.quickSlots.powerUpsPanel = powerUps;  // HudLayout places the slots in a row or a column
    // In power-up type order: the quick slots find a type's slot by its position.
    const char* ops[] = {"ConsumeHeal", "ConsumeIncreaseDamage", "ConsumeAim"};
    void (Controls::*actions[])() = {&Controls::ConsumeHeal, &Controls::ConsumeIncreaseDamage,
                                     &Controls::ConsumeAim};
    for (int i = 0; i < 3; ++i) {
        const PowerUpType type = ALL_POWER_UP_TYPES[static_cast<size_t>(i)];
        SceneObject* slot = Rect(
            scene_, powerUps, std::string("PowerUp_") + PowerUpInventory::PowerUpPictureName(type),
            {0.5f, 0.5f}, {hud::POWER_UP, hud::POWER_UP});
        Button* b = AddButton(scene_, *slot, TextureIds::BUTTON_ROUND, "", 0, PANEL_COLOR);
        SceneObject* canvas = Fill(scene_, slot, "Canvas");
        SceneObject* icon = Rect(scene_, canvas, "PowerUpIcon", {0.5f, 0.5f}, {68, 68});
        Image* picture = AddImage(*icon, PowerUpInventory::PowerUpPicture(type), WHITE);
        picture->fillMethod = FillMethod::RADIAL_360;  // fills back up as a timed effect runs out
        picture->raycastTarget = false;
        // The count on a small dark badge in the corner, which turns red when a tap finds
        // none left; the first label of the slot, as the count must be.
        SceneObject* badge =
            Rect(scene_, slot, QuickSlots::POWER_UP_BADGE, {1, 0}, {40, 40}, {2, -2});
        AddImage(*badge, TextureIds::CIRCLE, glm::vec4(0.08f, 0.1f, 0.09f, 0.92f))->raycastTarget =
            false;
        AddText(*Fill(scene_, badge, "Count"), "0", 24)->raycastTarget = false;
        // A running effect's seconds left, large over the icon, up and left of the badge.
        SceneObject* seconds =
            Rect(scene_, slot, QuickSlots::POWER_UP_SECONDS, {0.5f, 0.5f}, {70, 46}, {-7, 11});
        AddText(*seconds, "", 36)->raycastTarget = false;
        CanvasGroup* secondsGroup = seconds->AddComponent<CanvasGroup>();
        secondsGroup->alpha = 0;
        secondsGroup->blocksRaycasts = false;
        Controls* c = &controls_;
        auto action = actions[i];
        b->onClick.AddListener([c, action] { (c->*action)(); });
        reg_.RegisterOperation(ops[i], slot);
    }
    reg_.Register("powerUpsCanvas", controls_.powerUpsCanvas.get());
    reg_.Register("powerUpsPanel", powerUps);
}

void HudBuilder::BuildHud(SceneObject* safe) {
    SceneObject* touchable = Fill(scene_, safe, "HudControls");
    controls_.hudControlsCanvas = touchable->AddComponent<CanvasGroup>();
    BuildStick(touchable);
    BuildSpellButtons(touchable);
    BuildPowerUps(touchable);

    // Top left: health, and the enemies left under it (the top edge of a phone held upright
    // has room for one bar beside the menu button).
    SceneObject* hp =
        Rect(scene_, safe, "HPManaCanvas", {0, 1}, {300, 36}, {hud::MARGIN, -hud::MARGIN});
    controls_.HPManaCanvas = Panel(*hp, false);
    Slider* bar = ui::AddBar(scene_, *hp, glm::vec4(0.1f, 0.05f, 0.05f, 0.85f),
                             glm::vec4(0.85f, 0.2f, 0.2f, 1));
    engine_.playerHPSlider = bar;
    // The figures over the bar's middle, light with a dark rim: readable on the red fill and
    // on the dark empty part alike.
    Text* hpText = AddText(*Fill(scene_, hp, "HPText"), "", 26);
    SceneObject* counter =
        Rect(scene_, safe, "MonsterCount", {0, 1}, {360, 44}, {hud::MARGIN, -hud::MARGIN - 46});
    engine_.monsterCount = AddText(*counter, "", 32, TextAnchor::MIDDLE_LEFT);

    SceneObject* menu =
        Rect(scene_, touchable, "MenuButton", {1, 1}, {90, 90}, {-hud::MARGIN, -hud::MARGIN});
    controls_.menuButton = AddButton(scene_, *menu, TextureIds::BUTTON_ROUND, "", 0, PANEL_COLOR);
    // Three lines, not a pause sign: play goes on behind the menu.
    SceneObject* menuIcon = Rect(scene_, menu, "Icon", {0.5f, 0.5f}, {54, 54});
    AddImage(*menuIcon, TextureIds::ICON_MENU, WHITE)->raycastTarget = false;

    // Above the player, narrow enough for a phone held upright, tall enough for the three
    // lines of what opens a locked level there; never in the way of a touch.
    SceneObject* inlineAlert = Rect(scene_, safe, "InlineAlert", {0.5f, 0.64f}, {620, 150});
    CanvasGroup* inlineGroup = inlineAlert->AddComponent<CanvasGroup>();
    inlineGroup->alpha = 0;
    inlineGroup->blocksRaycasts = false;
    // Its own dark box: over the play, the results or the selector's labels it reads alike,
    // nearly opaque so no label beneath shows through its words.
    AddImage(*inlineAlert, TextureIds::BUTTON, glm::vec4(glm::vec3(PANEL_COLOR), 0.96f))
        ->raycastTarget = false;
    SceneObject* inlineText = Fill(scene_, inlineAlert, "Text");
    RectTransform::Of(*inlineText).SetOffsetMin({16, 8});
    RectTransform::Of(*inlineText).SetOffsetMax({-16, -8});
    // No outline: the dark box sets it off, and a wrapped line may fill the box's width.
    gui_.inlineAlertText = AddText(*inlineText, "", 36, TextAnchor::MIDDLE_CENTER, WHITE, false);

    reg_.Register("hudControlsCanvas", controls_.hudControlsCanvas.get());
    reg_.Register("HPManaCanvas", controls_.HPManaCanvas.get());
    reg_.Register("menuButton", controls_.menuButton.get());
    reg_.Register("monsterCount", engine_.monsterCount.get());
    reg_.Register("playerHPSlider", bar);
    reg_.Register("playerHPText", hpText);
    reg_.Register("inlineAlertText", gui_.inlineAlertText.get());
}

// The pieces of play that HudLayout places for the hand and the UI size, and the canvases the
// interface's size applies to (the world's own overlay keeps its bars at the size of what
// they float over).
void HudBuilder::BuildHudLayout(SceneObject* canvas) {
    HudLayout* layout = canvas->AddComponent<HudLayout>();
    auto object = [](Component* c) { return c ? &c->sceneObject() : nullptr; };
    layout->canvas = canvas->GetComponent<pm::Canvas>();
    layout->spells = object(controls_.spellsCanvas.get());
    layout->powerUps = object(controls_.powerUpsCanvas.get());
    layout->health = object(controls_.HPManaCanvas.get());
    layout->counter = object(engine_.monsterCount.get());
    layout->counterLabel = engine_.monsterCount;
    layout->menuButton = object(controls_.menuButton.get());
    if (Text* alert = gui_.inlineAlertText.get())
        layout->inlineAlert = alert->sceneObject().parent();
    for (Ref<Button>* b :
         {&controls_.spellButton1, &controls_.spellButton2, &controls_.spellButton3})
        layout->spellSlots.emplace_back(object(b->get()));
    if (SceneObject* row = gui_.quickSlots.powerUpsPanel.get())
        for (size_t i = 0; i < row->childCount(); ++i)
            layout->powerUpSlots.emplace_back(row->child(i));
    layout->selectedSpell = object(controls_.selectedSpellCanvas.get());
    layout->selectedSpellLabel = controls_.selectedSpellLabel;
    // The tutorial's move area takes the thumb's side by itself (TutorialMoveAreaPlacer).
    layout->grown = {object(controls_.moveArea.get()), object(controls_.moveHandle.get())};
    layout->scaled.emplace_back(canvas->GetComponent<pm::Canvas>());
    if (SceneObject* video = scene_.Find("RewardedVideoCanvas"))
        layout->scaled.emplace_back(video->GetComponent<pm::Canvas>());
}

// Over the play field, under the HUD's own panels' alerts and the menu: the arrows for the
// enemies out of view, kept clear of the HUD elements listed here.
void HudBuilder::BuildOffscreenArrows(SceneObject* safe) {
    SceneObject* layer = Fill(scene_, safe, "OffscreenArrows");
    OffscreenArrows* arrows = layer->AddComponent<OffscreenArrows>();
    arrows->engine = &engine_;
    for (int i = 0; i < OffscreenArrows::MAX_ARROWS; ++i) {
        SceneObject* o =
            Rect(scene_, layer, "Arrow", {0, 0}, {OffscreenArrows::SIZE, OffscreenArrows::SIZE});
        Image* image = AddImage(*o, TextureIds::EDGE_ARROWS, glm::vec4(1, 1, 1, 0));
        image->raycastTarget = false;  // never in the way of a drag or a tap
        arrows->arrows.push_back(image);
    }
    auto avoid = [&](Component* c) {
        if (c) arrows->hud.push_back(&c->sceneObject());
    };
    avoid(engine_.playerHPSlider.get());
    avoid(engine_.monsterCount.get());
    avoid(controls_.spellButton1.get());
    avoid(controls_.spellButton2.get());
    avoid(controls_.spellButton3.get());
    avoid(controls_.menuButton.get());
    avoid(controls_.powerUpsCanvas.get());
}

}  // namespace pm
