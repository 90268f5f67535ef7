/*
 * Drives the in-game menu as a stack of panels under one overlay group. Opening a panel pushes it,
 * going back pops it, and emptying the stack hides the overlay. The vibration state lives in
 * Services and the other options in GameSettings; taps change them there, then captions are
 * rebuilt by reading the state back. Awake must load the stored vibration choice before Start,
 * because Start writes the current state back to the store.
 */
#include "ui/MenuController.h"

#include <string>

#include "game/Engine.h"
#include "game/GameSettings.h"
#include "game/GameTexts.h"
#include "game/ids/TextureIds.h"
#include "platform/audio/Audio.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "sound/SoundController.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

void Show(CanvasGroup* group, bool shown) {
    if (group) group->SetShown(shown);
}

void SetSprite(const Ref<Image>& image, const char* sprite) {
    // The icons are refreshed every frame, so the sprite is assigned only when it differs.
    if (Image* i = image.get(); i && i->sprite != sprite) i->sprite = sprite;
}

}  // namespace

void MenuController::Awake() {
    // Before anything can pulse: the stored choice holds from the first frame on.
    SettingsStore prefs{DataFolder::Default()};
    // With no stored key the first test already yields on, so the key's value is read only when it
    // exists.
    SetVibration(!prefs.HasKey(PREFS_VIBRATION_KEY) || prefs.GetInt(PREFS_VIBRATION_KEY) != 0);
}

void MenuController::Start() {
    engine = scene().FindObjectOfType<Engine>();
    Close();
    // This also stores the setting, so after the first run the key exists even if the player never
    // touched the button.
    UpdateVibrationMenuButton();
    UpdateSettingsMenuButtons();
    RefreshSettingIcons();
}

void MenuController::Update() {
    RefreshSettingIcons();
}

void MenuController::RefreshSettingIcons() {
    // Only a master volume of exactly 0 counts as muted; a very quiet setting still shows the
    // sound-on icon.
    const bool muted = scene().Module<Audio>().masterVolume() == 0;
    SetSprite(soundMenuButtonIcon, muted ? TextureIds::ICON_SOUND_OFF : TextureIds::ICON_SOUND_ON);
    SetSprite(vibrationsMenuButtonIcon,
              vibrationOn() ? TextureIds::ICON_VIBRATION_ON : TextureIds::ICON_VIBRATION_OFF);
}

void MenuController::ButtonFeedback() {
    // The click needs the engine and its sound controller, but the haptic pulse is requested even
    // without them.
    if (Engine* e = engine.get())
        if (SoundController* s = e->soundController.get()) s->PlaySound(SoundType::BUTTON);
    scene().Module<Services>().haptics().LightImpact();
}

void MenuController::Open() {
    ButtonFeedback();
    Show(sceneObject().GetComponent<CanvasGroup>(), true);
    // Close leaves the stack alone, so a menu closed that way reopens on the panels it had; only
    // an empty stack starts at the main panel.
    if (panelStack.empty()) OpenPanel(mainPanel.get());
}

void MenuController::OpenPanel(CanvasGroup* panel) {
    if (!panel) return;
    panelStack.emplace_back(panel);
    panel->SetShown(true);
}

// With main and settings stacked, the first press hides settings and shows main; the second
// empties the stack and closes the menu.
void MenuController::BackPressed() {
    ButtonFeedback();
    // Only reachable while open, but a panel destroyed under us must not break the stack.
    if (!panelStack.empty()) {
        Show(panelStack.back().get(), false);
        panelStack.pop_back();
    }
    if (panelStack.empty())
        Close();
    else
        Show(panelStack.back().get(), true);
}

void MenuController::MainMenuPressed() {
    ButtonFeedback();
    Engine* e = engine.get();
    GUIController* gui = e ? e->guiController.get() : nullptr;
    if (!gui) return;
    gui->ShowAlert(GameTexts::LEAVE_ALERT_TITLE, GameTexts::LEAVE_ALERT_TEXT,
                   {GameTexts::LEAVE_ALERT_YES, GameTexts::LEAVE_ALERT_NO}, 1, [this](int index) {
                       // Index 0 is the first label in the list, the yes answer; any other answer
                       // leaves the menu as it was.
                       if (index != 0) return;
                       CloseAll();
                       // The engine is looked up again because the answer comes later, when the
                       // earlier pointer may no longer hold.
                       if (Engine* owner = engine.get()) owner->levelEnd.FinishGame();
                   });
}

void MenuController::Close() {
    Show(sceneObject().GetComponent<CanvasGroup>(), false);
}

void MenuController::CloseAll() {
    if (!panelStack.empty()) Show(panelStack.back().get(), false);
    // Clearing the stack makes the next Open begin at the main panel.
    panelStack.clear();
    Close();
}

bool MenuController::IsOpen() const {
    const CanvasGroup* g = sceneObject().GetComponent<CanvasGroup>();
    // A group that is partly transparent, or missing, counts as closed.
    return g && g->alpha >= 1.0f;
}

void MenuController::EscapePressed() {
    if (!IsOpen() || panelStack.empty()) return;
    CanvasGroup* top = panelStack.back().get();
    SceneObject* back = top ? top->sceneObject().Find(BACK_BUTTON) : nullptr;
    Button* button = back ? back->GetComponent<Button>() : nullptr;
    if (!button || !UIRegistry::IsShown(*back)) return;
    // As a finger would: an alert over the menu keeps Esc from reaching the panel below.
    if (EventSystem* events = scene().FindModule<EventSystem>())
        if (events->ButtonAt(RectTransform::Of(*back).screenCenter()) != button) return;
    // Runs the button's own click handlers, so Esc does whatever a press on that button does.
    button->onClick.Invoke();
}

// ---------------------------------------------------------------- vibration

bool MenuController::vibrationOn() const {
    return scene().Module<Services>().hapticsEnabled();
}

void MenuController::SetVibration(bool on) {
    scene().Module<Services>().SetHapticsEnabled(on);
}

void MenuController::VibrationMenuButtonTapped() {
    // The flip must come first: the update reads the new state back from Services to store and
    // caption it.
    SetVibration(!vibrationOn());
    UpdateVibrationMenuButton();
}

void MenuController::UpdateVibrationMenuButton() {
    const bool on = vibrationOn();
    SettingsStore prefs{DataFolder::Default()};
    prefs.SetInt(PREFS_VIBRATION_KEY, on ? 1 : 0);
    if (Text* label = vibrationsMenuButtonText.get())
        label->text = GameTexts::VibrationMenuButton(on);
}

// ---------------------------------------------------------------- settings panel

void MenuController::LeftHandedMenuButtonTapped() {
    GameSettings& settings = scene().Module<GameSettings>();
    settings.SetLeftHanded(!settings.leftHanded());
    UpdateSettingsMenuButtons();
}

void MenuController::ReducedMotionMenuButtonTapped() {
    GameSettings& settings = scene().Module<GameSettings>();
    settings.SetReducedMotion(!settings.reducedMotion());
    UpdateSettingsMenuButtons();
}

void MenuController::UIScaleMenuButtonTapped() {
    scene().Module<GameSettings>().CycleUIScale();
    UpdateSettingsMenuButtons();
}

void MenuController::UpdateSettingsMenuButtons() {
    const GameSettings& settings = scene().Module<GameSettings>();
    if (Text* t = leftHandedMenuButtonText.get())
        t->text = GameTexts::LeftHandedMenuButton(settings.leftHanded());
    if (Text* t = reducedMotionMenuButtonText.get())
        t->text = GameTexts::ReducedMotionMenuButton(settings.reducedMotion());
    if (Text* t = uiScaleMenuButtonText.get())
        t->text = GameTexts::UIScaleMenuButton(settings.uiScale());
}

}  // namespace pm
