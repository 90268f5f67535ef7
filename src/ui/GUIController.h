// Owns the game's screen overlays: alerts, the inline message, the level selector, the
// end-of-level results and the quick slots.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Button;
class CanvasGroup;
class Engine;
class Image;
class Player;
class SceneObject;
class Text;
struct LevelConfigModel;

using AlertButtonDelegate = std::function<void(int buttonIndex)>;
using LevelSelectorButtonDelegate = std::function<void(int levelIndex, int difficulty)>;

class GUIController : public Component {
public:
    // The recharge label's size: "WAIT" with its outline fits inside a spell button.
    static constexpr int WAIT_FONT_SIZE = 30;
    // A difficulty opens once this level has been won at the one below it.
    static constexpr int DIFFICULTY_UNLOCK_LEVEL_ID = 12;
    // Seconds the message on a tapped locked button stays up: long enough to read a sentence.
    static constexpr float LOCKED_MESSAGE_DURATION = 3;
    // Parts of a power-up slot, besides its count label and radial icon, that the refresh
    // drives: the badge behind the count and the seconds a running effect has left.
    static constexpr const char* POWER_UP_BADGE = "CountBadge";
    static constexpr const char* POWER_UP_SECONDS = "EffectSeconds";
    // Seconds the badge of a power-up with none left stays red after a refused tap.
    static constexpr float REFUSED_BADGE_SECONDS = 0.6f;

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
    // The level selector (scene fields): child k of the buttons canvas is the button of the
    // k-th shown level, child i of the difficulty canvas the button of difficulty i.
    Ref<CanvasGroup> levelSelectorPanel;
    Ref<SceneObject> levelSelectorButtonsCanvas;
    Ref<SceneObject> levelSelectorDifficultyButtonsCanvas;
    // The results panel (scene fields): the star images are the rating canvas's children.
    Ref<SceneObject> ratingCanvas;
    Ref<CanvasGroup> endPanel;
    Ref<Text> levelRatingText;
    Ref<Text> levelScoreTitleText;
    Ref<Text> levelTimeText;
    Ref<Text> levelAccuracyText;
    Ref<Text> levelPowerUpsText;
    Ref<Text> levelContinueText;
    Ref<Text> levelTotalScoreText;
    Ref<Text> levelBestScoreText;
    Ref<Text> levelTimeLabelText;
    Ref<Text> levelAccuracyLabelText;
    Ref<Text> levelPowerUpsLabelText;
    Ref<Text> levelContinueLabelText;
    Ref<Text> levelTotalScoreLabelText;
    Ref<Text> levelBestScoreLabelText;
    Ref<Button> levelShareButton;
    Ref<Button> levelOKButton;
    // Beyond the results' own fields: the level's name as the card's heading (shown at once),
    // the caption under the time score, and the mark of a new best, which fades in once the
    // total has counted up and only when the total beats the best stored before it.
    Ref<Text> levelNameText;
    Ref<Text> levelTimeCaptionText;
    Ref<Text> levelNewBestText;

    LevelSelectorButtonDelegate onLevelSelected;
    Ref<Engine> engine;

    static constexpr float PRIMARY_COLOR[3] = {222 / 255.0f, 210 / 255.0f, 73 / 255.0f};
    static constexpr float OTHER_COLOR[3] = {222 / 255.0f, 149 / 255.0f, 73 / 255.0f};
    // The difficulty row's own pair: close to the alert buttons' but not the same values.
    static constexpr float SELECTED_DIFFICULTY_COLOR[3] = {0.871f, 0.825f, 0.286559f};
    static constexpr float OTHER_DIFFICULTY_COLOR[3] = {0.871f, 0.5858163f, 0.286559f};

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
    // Which of the buttons of the alert under `panel` is the primary one; none for a panel
    // that is no alert.
    std::optional<size_t> PrimaryAlertButton(const SceneObject& panel) const;
    void HideSelectorAlert();
    void HideDeathAlert();
    void HidePowerUpAlert();
    void HideContinueAlert();

    void ShowLevelSelector();
    void HideLevelSelector();
    bool IsLevelSelectorShown() const;
    // Whether an alert (plain, selector, death, power-up or continue) is on screen.
    bool IsAnyAlertShown() const;
    // Makes `difficulty` the one the selector shows and rebuilds every button's looks from
    // the stored progress.
    void SelectDifficulty(int difficulty);
    int selectedDifficultyValue() const { return selectedDifficulty; }

    // Scores a won level, stores the result, reports it and shows the results panel, whose
    // parts then fade in one after another.
    void ShowEndGame(LevelConfigModel model, float levelTime, float accuracy, float powerUps,
                     float continues, int bestScore);
    void HideEndGame();
    bool IsEndGameShown() const;
    // The figures of the result last shown, for the state dump.
    struct EndGameFigures {
        int stars = 0;
        int totalScore = 0;
        int bestScore = 0;
        float timeScore = 0;
        int accuracyPercentage = 0;
        int powerUpsPercentage = 0;
        int continuesPercentage = 0;
        float progress = 0;  // seconds of the reveal so far
    };
    EndGameFigures endGameFigures() const;
    // Writes the power-up counts and rebuilds the spell slots' icons for this player.
    void UpdateQuickSlots(Player* player);
    // A use of the power-up was refused: its slot shakes, and when none was left its count
    // badge turns red for a moment.
    void PowerUpRefused(PowerUpType type, bool noneLeft);
    // Whole seconds (rounded up) the running effect of `type` has left; 0 when none runs.
    int PowerUpSecondsLeft(PowerUpType type) const;

protected:
    void Awake() override;
    void Start() override;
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
    // The badge and the seconds of each power-up slot.
    void RefreshPowerUpAnswers(SceneObject& row);

    // Every button of the selector and the results, once: the scene fills the fields after
    // this component is created, so the wiring waits for its start.
    void WireSelectorAndResults();
    void LevelButtonPressed(int levelIndex);
    // A tap on a locked level or difficulty button: the refusal, a shake and what opens it.
    void LockedLevelPressed(size_t button);
    void LockedDifficultyPressed(size_t button);
    void RefuseTap(SceneObject& button, const std::string& message);
    void OKButtonPressed();
    void ShareButtonPressed();
    void UpdateEndGameAnimation();

    int alertPrimary_ = 0, selectorAlertPrimary_ = 0;
    float inlineAlertTime_ = 0;
    float inlineAlertDuration_ = 0;
    bool wired_ = false;

    int selectedDifficulty = 0;
    float levelAnimationProgress = 0;
    float levelAnimationLastClick = 0;
    float timeScore = 0;
    int accuracyPercentage = 0;
    int powerUpsPercentage = 0;
    int continuesPercentage = 0;
    int totalScore = 0;
    int bestScore = 0;
    int stars_ = 0;
    std::string levelName;
    // The name on each level button, in button order, for the messages of locked ones.
    std::vector<std::string> levelButtonNames_;
    // Real time until which each power-up slot's badge shows a refusal.
    float badgeRefusedUntil_[ALL_POWER_UP_TYPES.size()] = {};
};

}  // namespace pm
