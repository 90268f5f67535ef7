// Owns the game's screen overlays: alerts, the inline message, the level selector, the
// end-of-level results and the quick slots (QuickSlots).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/QuickSlots.h"

namespace pm {

class Button;
class CanvasGroup;
class Engine;
class Image;
class SceneObject;
class Text;
struct LevelConfigModel;

using AlertButtonDelegate = std::function<void(int buttonIndex)>;
using LevelSelectorButtonDelegate = std::function<void(int levelIndex, int difficulty)>;

class GUIController : public Component {
public:
    // A difficulty opens once this level has been won at the one below it.
    static constexpr int DIFFICULTY_UNLOCK_LEVEL_ID = 12;
    // Seconds the message on a tapped locked button stays up: long enough to read a sentence.
    static constexpr float LOCKED_MESSAGE_DURATION = 3;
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
    QuickSlots quickSlots{*this, engine};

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
};

}  // namespace pm
