// Owns the game's screen overlays: alerts, the inline message, the level selector panel and
// the quick slots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class CanvasGroup;
class Engine;
class Image;
class Player;
class SceneObject;
class Text;

using AlertButtonDelegate = std::function<void(int buttonIndex)>;
using LevelSelectorButtonDelegate = std::function<void(int levelIndex, int difficulty)>;

class GUIController : public Component {
public:
    // Quick slots (scene fields): child k of the power-up row is the slot of power-up type k;
    // child j of the spell panel is the slot of the player's spell slot j.
    Ref<SceneObject> powerUpsPanel;
    Ref<SceneObject> spellSlotPanel;
    // Alert panels and their parts (scene fields).
    Ref<Text> inlineAlertText;
    Ref<CanvasGroup> alertCanvas;
    Ref<Text> alertTitleText;
    Ref<Text> alertText;
    Ref<SceneObject> alertButtonCanvas;
    Ref<CanvasGroup> selectorAlertCanvas;
    Ref<Text> selectorAlertTitleText;
    Ref<Text> selectorAlertText;
    Ref<Image> selectorAlertImage;
    Ref<SceneObject> selectorAlertButtonCanvas;
    Ref<CanvasGroup> deathAlertCanvas;
    Ref<SceneObject> deathAlertButtonCanvas;
    Ref<CanvasGroup> powerUpAlertCanvas;
    Ref<SceneObject> powerUpAlertButtonCanvas;
    Ref<CanvasGroup> continueAlertCanvas;
    Ref<Text> continueText;
    // The level selector's panel (scene field).
    Ref<CanvasGroup> levelSelectorCanvas;

    LevelSelectorButtonDelegate onLevelSelected;
    Ref<Engine> engine;

    static constexpr float PRIMARY_COLOR[3] = {222 / 255.0f, 210 / 255.0f, 73 / 255.0f};
    static constexpr float OTHER_COLOR[3] = {222 / 255.0f, 149 / 255.0f, 73 / 255.0f};

    void ShowAlert(const std::string& title, const std::string& description,
                   const std::vector<std::string>& buttonTitles, int primaryButton,
                   AlertButtonDelegate buttonCallback);
    void ShowSelectorAlert(const std::string& title, const std::string& description,
                           const std::vector<std::string>& buttonTitles, const std::string& sprite,
                           int primaryButton, AlertButtonDelegate buttonCallback);
    void ShowDeathAlert(AlertButtonDelegate buttonCallback);
    void ShowPowerUpAlert(AlertButtonDelegate buttonCallback);
    void ShowContinueAlert(const std::string& text);
    void ShowInlineAlert(const std::string& title, float duration);
    void HideAlert();
    void HideSelectorAlert();
    void HideDeathAlert();
    void HidePowerUpAlert();
    void HideContinueAlert();

    void ShowLevelSelector();
    void HideLevelSelector();
    bool IsLevelSelectorShown() const;
    // Writes the power-up counts and rebuilds the spell slots' icons for this player.
    void UpdateQuickSlots(Player* player);

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildButtons(SceneObject* container, const std::vector<std::string>& titles,
                      int primaryButton, const AlertButtonDelegate& callback,
                      void (GUIController::*hide)());
    void WireButtons(SceneObject* container, const AlertButtonDelegate& callback,
                     void (GUIController::*hide)());
    void Pulse();
    void ButtonFeedback();
    // The spells' recharge and the timed power-ups' effect, every frame while there is a player.
    void RefreshQuickSlots();
    void BuildSpellSlot(SceneObject& slot, const std::string& sprite);

    float inlineAlertTime_ = 0;
    float inlineAlertDuration_ = 0;
};

}  // namespace pm
