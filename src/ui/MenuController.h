// The in-game menu: an overlay that opens on a main panel and stacks further panels over it,
// each closed again by its back button (a child of the panel named BACK_BUTTON). From it the
// player resumes, turns sound and vibration on or off, reads how to play and leaves the level.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class CanvasGroup;
class Engine;
class Image;
class Text;

class MenuController : public Component {
public:
    // Settings-store key of the vibration setting: 0 = off, anything else (or none) = on.
    static constexpr const char* PREFS_VIBRATION_KEY = "Vibration";
    // The scene names each panel's back button so; Esc presses it.
    static constexpr const char* BACK_BUTTON = "BackButton";

    // Scene fields.
    Ref<CanvasGroup> mainPanel;
    Ref<Text> soundMenuButtonText;       // written by Engine's UpdateSoundMenuButton
    Ref<Text> vibrationsMenuButtonText;  // written by UpdateVibrationMenuButton
    Ref<CanvasGroup> howToPlayPanel;     // the controls explained, opened from mainPanel
    // Beside each settings button's caption, which names the action, a picture of the state
    // the setting is in now: the caption alone read "Sound OFF" as "sound is off".
    Ref<Image> soundMenuButtonIcon;
    Ref<Image> vibrationsMenuButtonIcon;
    // The settings panel, opened from mainPanel, and its buttons' captions.
    Ref<CanvasGroup> settingsPanel;
    Ref<Text> leftHandedMenuButtonText;
    Ref<Text> reducedMotionMenuButtonText;
    Ref<Text> uiScaleMenuButtonText;

    void Open();
    void OpenPanel(CanvasGroup* panel);
    void BackPressed();
    void MainMenuPressed();
    void Close();
    void CloseAll();

    // The menu is open exactly while its own opacity group shows.
    bool IsOpen() const;
    // The open panels, bottom first.
    const std::vector<Ref<CanvasGroup>>& panels() const { return panelStack; }

    // Every haptic pulse of the game follows this setting; it is stored at every change.
    void VibrationMenuButtonTapped();
    // Stores the setting and writes the label: "Vibration OFF" while vibration is on.
    void UpdateVibrationMenuButton();
    bool vibrationOn() const;

    // The settings panel's buttons: each change is stored at once and shows at once.
    void LeftHandedMenuButtonTapped();
    void ReducedMotionMenuButtonTapped();
    void UIScaleMenuButtonTapped();
    void UpdateSettingsMenuButtons();

    // Sets the settings icons to the state of the sound and of the vibration now.
    void RefreshSettingIcons();

    // The click and the pulse every menu button gives.
    void ButtonFeedback();

    // Esc on a desktop: back inside the menu, unless something covers its back button.
    void EscapePressed();

protected:
    void Awake() override;
    void Start() override;
    // Keeps the settings icons true to the settings, whoever changed them.
    void Update() override;

private:
    void SetVibration(bool on);

    Ref<Engine> engine;                        // found in the scene before the first frame
    std::vector<Ref<CanvasGroup>> panelStack;  // the open panels, bottom first
};

}  // namespace pm
