/*
 * Shows and hides the overlay panels, wires their buttons to callbacks and plays the reveal of a
 * finished level's results. The Show methods for alerts fill a panel and attach a listener to each
 * button that gives feedback, hides the panel and reports the button's index. Start wires the
 * selector and the results once; after that SelectDifficulty repaints the selector from the
 * progress held by the engine. ShowEndGame computes and stores a result and rewinds the reveal
 * clock, and Update then advances that clock through UpdateEndGameAnimation. OK on the results
 * leads back to the selector.
 */
#include "ui/GUIController.h"

#include <algorithm>
#include <string>

#include "config/Config.h"
#include "game/Engine.h"
#include "game/GameAnalytics.h"
#include "game/GameTexts.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundController.h"
#include "ui/LevelResult.h"
#include "ui/LevelSelectorButton.h"
#include "ui/UIShake.h"

namespace pm {
namespace {

// Does nothing for an empty reference, so a scene that leaves a panel out still works. SetText
// below follows the same rule.
void SetShown(const Ref<CanvasGroup>& group, bool shown) {
    if (CanvasGroup* g = group.get()) g->SetShown(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

const glm::vec4 BUTTON_INK{0.13f, 0.1f, 0.07f, 1};
constexpr float SHARE_COPIED_DURATION = 2;  // seconds the confirmation of a copy stays up

}  // namespace

// Replaces whatever the field held. The result may be null, so the methods here check the engine
// before using it.
void GUIController::Awake() {
    engine = scene().FindObjectOfType<Engine>();
}

void GUIController::Pulse() {
    scene().Module<Services>().haptics().LightImpact();
}

// The vibration does not depend on the engine; the sound needs both the engine and its sound
// controller.
void GUIController::ButtonFeedback() {
    Pulse();
    if (Engine* e = engine.get())
        if (SoundController* s = e->soundController.get()) s->PlaySound(SoundType::BUTTON);
}

// Fills an alert's container with one new button per title. The position in `titles` is what the
// callback receives. A `primaryButton` outside the range, such as -1, leaves all the buttons in
// the other colour.
void GUIController::BuildButtons(SceneObject* container, const std::vector<std::string>& titles,
                                 int primaryButton, const AlertButtonDelegate& callback,
                                 void (GUIController::*hide)()) {
    if (!container) return;
    // The previous alert's buttons go now, so the container only ever holds the newest ones.
    while (container->childCount() > 0) scene().DestroyImmediate(container->child(0));
    for (size_t i = 0; i < titles.size(); ++i) {
        SceneObject* button = Resources::Instantiate(ObjectIds::ALERT_BUTTON, scene(), container);
        if (!button) continue;
        button->localScale = glm::vec3(1.0f);
        const float* c = static_cast<int>(i) == primaryButton ? PRIMARY_COLOR : OTHER_COLOR;
        if (Image* background = button->GetComponent<Image>())
            background->color = glm::vec4(c[0], c[1], c[2], 1.0f);
        int index = static_cast<int>(i);
        // The listener holds its own copy of the callback, because the reference passed in need
        // not outlive this call, while the click comes later.
        if (Button* b = button->GetComponent<Button>())
            b->onClick.AddListener([this, hide, callback, index] {
                // The panel is hidden before the callback runs. The other way round, an alert that
                // the callback opens on the same panel would be closed again at once.
                ButtonFeedback();
                (this->*hide)();
                callback(index);
            });
        if (Text* label = button->GetComponentInChildren<Text>()) {
            label->text = titles[i];
            label->color = BUTTON_INK;  // dark on the light button colours, for contrast
            label->outline = false;
        }
    }
}

// The index counts the children of the button container. A negative stored primary, which colours
// no button, becomes 0, so the focus still has a button to start on.
std::optional<size_t> GUIController::PrimaryAlertButton(const SceneObject& panel) const {
    auto is = [&](const Ref<CanvasGroup>& g) { return g.get() && &g->sceneObject() == &panel; };
    if (is(alertCanvas)) return static_cast<size_t>(std::max(alertPrimary_, 0));
    if (is(selectorAlertCanvas)) return static_cast<size_t>(std::max(selectorAlertPrimary_, 0));
    // The advert offer comes first in both and is drawn as the primary.
    if (is(deathAlertCanvas) || is(powerUpAlertCanvas)) return 0;
    return std::nullopt;
}

// Serves the alerts whose buttons already stand in the scene: it changes their listeners and
// leaves their looks alone. The reported index is the child's position, and children without a
// Button count too: with a plain image as child 0, the first button reports 1.
void GUIController::WireButtons(SceneObject* container, const AlertButtonDelegate& callback,
                                void (GUIController::*hide)()) {
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) {
        Button* b = container->child(i)->GetComponent<Button>();
        if (!b) continue;
        // The same buttons are used each time the alert is shown. Without this, the callbacks of
        // earlier alerts would run again along with the new one.
        b->onClick.RemoveAllListeners();
        int index = static_cast<int>(i);
        b->onClick.AddListener([this, hide, callback, index] {
            ButtonFeedback();
            (this->*hide)();
            callback(index);
        });
    }
}

void GUIController::ShowAlert(const std::string& title, const std::string& description,
                              const std::vector<std::string>& buttonTitles, int primaryButton,
                              AlertButtonDelegate buttonCallback) {
    SetShown(alertCanvas, true);
    // Kept for PrimaryAlertButton, which is asked later, when the focus looks for its first
    // button.
    alertPrimary_ = primaryButton;
    SetText(alertTitleText, title);
    SetText(alertText, description);
    BuildButtons(alertButtonCanvas.get(), buttonTitles, primaryButton, buttonCallback,
                 &GUIController::HideAlert);
    Pulse();
}

void GUIController::ShowSelectorAlert(const std::string& title, const std::string& description,
                                      const std::vector<std::string>& buttonTitles,
                                      const std::string& sprite, int primaryButton,
                                      AlertButtonDelegate buttonCallback) {
    SetShown(selectorAlertCanvas, true);
    selectorAlertPrimary_ = primaryButton;
    SetText(selectorAlertTitleText, title);
    SetText(selectorAlertText, description);
    if (Image* image = selectorAlertImage.get()) image->sprite = sprite;
    BuildButtons(selectorAlertButtonCanvas.get(), buttonTitles, primaryButton, buttonCallback,
                 &GUIController::HideSelectorAlert);
    Pulse();
}

void GUIController::ShowDeathAlert(AlertButtonDelegate buttonCallback) {
    SetShown(deathAlertCanvas, true);
    WireButtons(deathAlertButtonCanvas.get(), buttonCallback, &GUIController::HideDeathAlert);
    Pulse();
}

void GUIController::ShowPowerUpAlert(AlertButtonDelegate buttonCallback) {
    SetShown(powerUpAlertCanvas, true);
    WireButtons(powerUpAlertButtonCanvas.get(), buttonCallback, &GUIController::HidePowerUpAlert);
    Pulse();
}

void GUIController::ShowContinueAlert(const std::string& text) {
    SetShown(continueAlertCanvas, true);
    SetText(continueText, text);
    Pulse();
}

// Only stores the text and the start time; Update does the showing and hiding. A second call
// replaces the message and starts its time afresh, as nothing is queued.
void GUIController::ShowInlineAlert(const std::string& title, float duration) {
    SetText(inlineAlertText, title);
    inlineAlertTime_ = Time::time();
    inlineAlertDuration_ = duration;
}

void GUIController::HideAlert() {
    SetShown(alertCanvas, false);
}
void GUIController::HideSelectorAlert() {
    SetShown(selectorAlertCanvas, false);
}
void GUIController::HideDeathAlert() {
    SetShown(deathAlertCanvas, false);
}
void GUIController::HidePowerUpAlert() {
    SetShown(powerUpAlertCanvas, false);
}
void GUIController::HideContinueAlert() {
    SetShown(continueAlertCanvas, false);
}

// ---------------------------------------------------------------- level selector

void GUIController::Start() {
    WireSelectorAndResults();
}

void GUIController::WireSelectorAndResults() {
    // A second pass would add every listener twice, and one tap would then act twice.
    if (wired_) return;
    wired_ = true;
    if (SceneObject* canvas = levelSelectorButtonsCanvas.get()) {
        std::vector<LevelConfigModel> levels;
        if (Config* c = Config::Instance()) levels = c->GetLevelConfigModels();
        // `k` walks the buttons and `search` the configured levels, skipping those not shown. With
        // three levels of which the second is hidden, child 0 gets level index 0, child 1 gets
        // index 2, and a third child is spare.
        size_t search = 0;
        for (size_t k = 0; k < canvas->childCount(); ++k) {
            while (search < levels.size() && !levels[search].show) ++search;
            SceneObject* child = canvas->child(k);
            Button* button = child->GetComponent<Button>();
            if (search >= levels.size()) {
                // More buttons than shown levels: a spare one stays locked and silent.
                if (button) button->interactable = false;
                continue;
            }
            // This is the index in the full list of levels, hidden ones included, and it is what
            // onLevelSelected receives. It may differ from the button's own position `k`, which
            // the locked handler uses.
            const int j = static_cast<int>(search);
            if (LevelSelectorButton* b = child->GetComponent<LevelSelectorButton>())
                SetText(b->titleText, levels[search].name);
            levelButtonNames_.resize(k + 1);
            levelButtonNames_[k] = levels[search].name;
            if (button) {
                button->onClick.AddListener([this, j] { LevelButtonPressed(j); });
                button->onLockedClick.AddListener([this, k] { LockedLevelPressed(k); });
            }
            ++search;
        }
    }
    if (SceneObject* canvas = levelSelectorDifficultyButtonsCanvas.get()) {
        for (size_t i = 0; i < canvas->childCount(); ++i) {
            const int difficulty = static_cast<int>(i);
            if (Button* b = canvas->child(i)->GetComponent<Button>()) {
                b->onClick.AddListener([this, difficulty] {
                    ButtonFeedback();
                    SelectDifficulty(difficulty);
                });
                b->onLockedClick.AddListener([this, i] { LockedDifficultyPressed(i); });
            }
        }
    }
    if (Button* ok = levelOKButton.get()) ok->onClick.AddListener([this] { OKButtonPressed(); });
    if (Button* share = levelShareButton.get())
        share->onClick.AddListener([this] { ShareButtonPressed(); });
}

// Does not hide the selector; that is left to whoever handles onLevelSelected.
void GUIController::LevelButtonPressed(int levelIndex) {
    ButtonFeedback();
    // The difficulty of the moment of the press, not of the wiring.
    if (onLevelSelected) onLevelSelected(levelIndex, selectedDifficulty);
}

// Answers a tap on a locked button with a vibration, the error sound, a shake and a message. An
// empty message leaves the inline text as it is, so a message still showing there stays.
void GUIController::RefuseTap(SceneObject& button, const std::string& message) {
    Pulse();
    if (Engine* e = engine.get())
        if (SoundController* s = e->soundController.get()) s->PlaySound(SoundType::ERROR);
    UIShake::Play(button);
    if (!message.empty()) ShowInlineAlert(message, LOCKED_MESSAGE_DURATION);
}

void GUIController::LockedLevelPressed(size_t button) {
    SceneObject* canvas = levelSelectorButtonsCanvas.get();
    if (!canvas || button >= canvas->childCount()) return;
    // A level opens with a star on the one before it; the first is never locked.
    std::string message;
    // The lower bound keeps `button - 1` from wrapping round, since the index is unsigned; the
    // upper one keeps both names inside the list. A tap on button 3 names the levels of buttons 2
    // and 3. Outside the bounds the message stays empty and only the shake and the feedback
    // remain.
    if (button >= 1 && button < levelButtonNames_.size())
        message = GameTexts::LockedLevel(levelButtonNames_[button - 1], levelButtonNames_[button]);
    RefuseTap(*canvas->child(button), message);
}

namespace {

std::string LevelNameById(int id) {
    // Gives an empty string without a config or without a level of that id;
    // LockedDifficultyPressed then leaves out the message.
    if (Config* c = Config::Instance())
        for (const LevelConfigModel& l : c->GetLevelConfigModels())
            if (l.id == id) return l.name;
    return "";
}

// The caption the scene gave a difficulty button.
std::string ButtonLabel(SceneObject& button) {
    const Text* label = button.GetComponentInChildren<Text>();
    return label ? label->text : "";
}

}  // namespace

void GUIController::LockedDifficultyPressed(size_t button) {
    SceneObject* row = levelSelectorDifficultyButtonsCanvas.get();
    if (!row || button >= row->childCount()) return;
    std::string message;
    const std::string level = LevelNameById(DIFFICULTY_UNLOCK_LEVEL_ID);
    // The message names the level to win, the difficulty to win it at and the one that this opens:
    // for button 2 these are level 12 and the captions of buttons 1 and 2.
    if (button >= 1 && !level.empty())
        message = GameTexts::LockedDifficulty(level, ButtonLabel(*row->child(button - 1)),
                                              ButtonLabel(*row->child(button)));
    RefuseTap(*row->child(button), message);
}

// Does not check whether `difficulty` is open; it is simply taken as the selected one. Calling it
// again with the same value is how the looks are refreshed after the progress has changed.
void GUIController::SelectDifficulty(int difficulty) {
    selectedDifficulty = difficulty;
    Engine* e = engine.get();
    // Without an engine there are no records, which leaves only difficulty 0 and level 1 open.
    auto record = [e](int id, int d) { return e ? e->progress.GetLevel(id, d) : std::nullopt; };
    if (SceneObject* row = levelSelectorDifficultyButtonsCanvas.get()) {
        for (size_t i = 0; i < row->childCount(); ++i) {
            const int d = static_cast<int>(i);
            SceneObject* child = row->child(i);
            const float* c =
                d == selectedDifficulty ? SELECTED_DIFFICULTY_COLOR : OTHER_DIFFICULTY_COLOR;
            if (Image* image = child->GetComponent<Image>())
                image->color = glm::vec4(c[0], c[1], c[2], 1.0f);
            // A difficulty opens once level 12 has been won at the one below it.
            const bool pressable = d == 0 || record(DIFFICULTY_UNLOCK_LEVEL_ID, d - 1).has_value();
            if (Button* b = child->GetComponent<Button>()) b->interactable = pressable;
            // The padlock is a child found by its name, so renaming it in the scene would leave
            // its alpha unchanged.
            if (SceneObject* lock = child->Find("Lock"))
                if (CanvasGroup* g = lock->GetComponent<CanvasGroup>())
                    g->alpha = pressable ? 0 : 1;
        }
    }
    SceneObject* canvas = levelSelectorButtonsCanvas.get();
    if (!canvas) return;
    for (size_t k = 0; k < canvas->childCount(); ++k) {
        LevelSelectorButton* b = canvas->child(k)->GetComponent<LevelSelectorButton>();
        if (!b) continue;
        // Progress is looked up by level id, taken as the button's position plus one: child 0
        // reads level 1.
        const int id = static_cast<int>(k) + 1;
        // A level with a record of its own is open whatever the one before it holds.
        if (std::optional<Level> l = record(id, selectedDifficulty)) {
            b->Setup(true, true, l->stars, l->score);
            continue;
        }
        // Without a record, level 1 is open and any other needs a star on the level before it at
        // this difficulty. A record of level 4 with no stars therefore keeps level 5 locked,
        // whereas for opening a difficulty above the mere existence of a record is enough.
        bool enabled = id == 1;
        if (id > 1)
            if (std::optional<Level> before = record(id - 1, selectedDifficulty))
                enabled = before->stars >= 1;
        b->Setup(enabled, false, 0, 0);
    }
}

// The results go first, as FocusRing prefers them to the selector while both are shown. The
// buttons are repainted before the panel appears, so it opens with the stars just earned and at
// the difficulty last played.
void GUIController::ShowLevelSelector() {
    HideEndGame();
    SelectDifficulty(engine ? engine->currentDifficulty : 0);
    SetShown(levelSelectorPanel, true);
}
void GUIController::HideLevelSelector() {
    SetShown(levelSelectorPanel, false);
}
// Any alpha above 0 counts here, so an alert that is partly faded still counts as shown. The
// selector and the results count as shown only at full alpha.
bool GUIController::IsAnyAlertShown() const {
    for (const Ref<CanvasGroup>* group : {&alertCanvas, &selectorAlertCanvas, &deathAlertCanvas,
                                          &powerUpAlertCanvas, &continueAlertCanvas})
        if (const CanvasGroup* g = group->get(); g && g->alpha > 0) return true;
    return false;
}

bool GUIController::IsLevelSelectorShown() const {
    CanvasGroup* g = levelSelectorPanel.get();
    return g && g->alpha >= 1.0f;
}

// ---------------------------------------------------------------- results

namespace {

// Works through a CanvasGroup on the label's own object; a label without one keeps its look.
void SetAlpha(const Ref<Text>& label, float alpha) {
    if (Text* t = label.get())
        if (CanvasGroup* g = t->sceneObject().GetComponent<CanvasGroup>()) g->alpha = alpha;
}

void SetAlpha(const Ref<Button>& button, float alpha) {
    if (Button* b = button.get())
        if (CanvasGroup* g = b->sceneObject().GetComponent<CanvasGroup>()) g->alpha = alpha;
}

// 0 up to `start`, 1 from `start` + `duration`, linear between.
float Ramp(float progress, float start, float duration) {
    // At 1.5, with a start of 1.2 and a duration of 0.6, the result is 0.5. The two early returns
    // also cover a duration of 0, so the division is not reached with it.
    if (progress <= start) return 0;
    if (progress >= start + duration) return 1;
    return (progress - start) / duration;
}

constexpr float STAR_DELAY = 0.3f;  // between one star's start and the next
// Twice the delay between stars, so each star starts when the one before it is half faded in.
constexpr float FADE = 0.6f;
// Seconds each figure takes to count up from nothing to its final value.
constexpr float COUNT = 1.2f;
constexpr float STAR_GROWTH = 0.5f;  // a star starts this much larger than its size
constexpr float TICK_INTERVAL = 0.05f;
// The moment the first figure, the time score, starts to count.
constexpr float TICKS_FROM = 2.4f;

}  // namespace

// The stored best is passed in by the caller and kept as it was before this result, because the
// reveal compares the new total with it. Everything is reset here, so a panel shown for a second
// level starts its reveal from the beginning.
void GUIController::ShowEndGame(LevelConfigModel model, float levelTime, float accuracy,
                                float powerUps, float continues, int bestScoreArg) {
    levelName = model.name;
    SetShown(endPanel, true);
    const LevelResult r =
        LevelResult::Compute(model, levelTime, accuracy, powerUps, continues, bestScoreArg);
    timeScore = r.timeScore;
    accuracyPercentage = r.accuracyPercentage;
    powerUpsPercentage = r.powerUpsPercentage;
    continuesPercentage = r.continuesPercentage;
    totalScore = r.totalScore;
    bestScore = bestScoreArg;
    stars_ = r.stars;
    Engine* e = engine.get();
    // The result is filed under the difficulty the engine is playing, not the one selected in the
    // level selector.
    if (e) e->SetLevel(model.id, e->currentDifficulty, stars_, totalScore);

    if (SceneObject* row = ratingCanvas.get()) {
        for (size_t k = 0; k < row->childCount(); ++k) {
            SceneObject* star = row->child(k);
            // With two stars, children 0 and 1 get the filled image and the rest the empty one.
            if (Image* image = star->GetComponent<Image>())
                image->sprite = static_cast<int>(k) + 1 <= stars_ ? TextureIds::STAR_FILLED
                                                                  : TextureIds::STAR_EMPTY;
            // Besides hiding the star, zero is what the animation looks for when it decides to
            // play that star's sound.
            if (CanvasGroup* g = star->GetComponent<CanvasGroup>()) g->alpha = 0;
        }
    }
    for (const Ref<Text>* t :
         {&levelRatingText, &levelScoreTitleText, &levelTimeLabelText, &levelAccuracyLabelText,
          &levelPowerUpsLabelText, &levelContinueLabelText, &levelTotalScoreLabelText,
          &levelTimeText, &levelAccuracyText, &levelPowerUpsText, &levelContinueText,
          &levelTotalScoreText})
        SetAlpha(*t, 0);
    SetAlpha(levelShareButton, 0);
    SetAlpha(levelOKButton, 0);
    SetAlpha(levelTimeCaptionText, 0);
    SetAlpha(levelNewBestText, 0);
    SetText(levelNameText, model.name);
    SetAlpha(levelNameText, 1);
    SetText(levelTimeText, "0");
    SetText(levelAccuracyText, "0");
    SetText(levelPowerUpsText, "0%");
    SetText(levelContinueText, "0%");
    SetText(levelTotalScoreText, "0");
    SetText(levelRatingText, r.RatingText());
    // Rewinds the reveal clock and the time of the last tick together. A tick time left over from
    // a longer reveal would lie ahead of the clock and hold back the sounds.
    levelAnimationProgress = 0;
    levelAnimationLastClick = 0;

    Services& services = scene().Module<Services>();
    // Without an engine the event starts from empty data and carries just the three values added
    // below.
    AnalyticsData data = e ? e->levelEnd.GetAnalyticsData() : AnalyticsData{};
    data["score"] = totalScore;
    data["best_score"] = bestScoreArg;
    data["stars"] = stars_;
    GameAnalytics(services.analytics()).LevelComplete(model.id, data);
}

void GUIController::HideEndGame() {
    SetShown(endPanel, false);
}

bool GUIController::IsEndGameShown() const {
    CanvasGroup* g = endPanel.get();
    return g && g->alpha == 1.0f;
}

GUIController::EndGameFigures GUIController::endGameFigures() const {
    return {stars_,
            totalScore,
            bestScore,
            timeScore,
            accuracyPercentage,
            powerUpsPercentage,
            continuesPercentage,
            levelAnimationProgress};
}

// Sets every part from the elapsed time alone, so a slow frame skips ahead but ends in the same
// picture. Nothing moves unless the panel is at full alpha. After the last ramp ends it keeps
// writing the same final values until the panel is hidden.
void GUIController::UpdateEndGameAnimation() {
    CanvasGroup* panel = endPanel.get();
    if (!panel || panel->alpha != 1.0f) return;
    // The whole frame is drawn with this one reading; the clock advances at the end, so the first
    // frame shows the state at 0.
    const float p = levelAnimationProgress;
    SoundController* sounds = engine ? engine->soundController.get() : nullptr;
    auto score = [sounds] {
        if (sounds) sounds->PlaySound(SoundType::SCORE);
    };
    if (SceneObject* row = ratingCanvas.get()) {
        for (size_t k = 0; k < row->childCount(); ++k) {
            SceneObject* star = row->child(k);
            const float v = Ramp(p, STAR_DELAY * static_cast<float>(k), FADE);
            CanvasGroup* g = star->GetComponent<CanvasGroup>();
            // Must come before the alpha is written: a star sounds in the one frame where it
            // leaves zero. Empty stars sound as well, since the image is not looked at.
            if (v > 0 && g && g->alpha == 0) score();
            if (g) g->alpha = v;
            // Shrinks from one and a half times its size to its own as it fades in: half faded,
            // the scale is 1.25.
            star->localScale = glm::vec3(1 + STAR_GROWTH * (1 - v));
        }
    }
    struct Fade {
        float start;
        const Ref<Text>* label;
        const Ref<Text>* value;
    };
    // Start times in seconds of the reveal. A row's label and value fade in together, and the rows
    // follow 0.2 seconds apart, so several are fading at once.
    const Fade fades[] = {{1.0f, &levelRatingText, nullptr},
                          {1.5f, &levelScoreTitleText, nullptr},
                          {2.0f, &levelTimeLabelText, &levelTimeText},
                          {2.2f, &levelAccuracyLabelText, &levelAccuracyText},
                          {2.4f, &levelPowerUpsLabelText, &levelPowerUpsText},
                          {2.6f, &levelContinueLabelText, &levelContinueText},
                          {2.8f, &levelTotalScoreLabelText, &levelTotalScoreText},
                          {3.0f, &levelBestScoreLabelText, &levelBestScoreText}};
    for (const Fade& f : fades) {
        const float a = Ramp(p, f.start, FADE);
        SetAlpha(*f.label, a);
        if (f.value) SetAlpha(*f.value, a);
    }
    SetAlpha(levelTimeCaptionText, Ramp(p, 2.0f, FADE));
    // Once the total has counted up to the figure that beats the old best.
    SetAlpha(levelNewBestText, totalScore > bestScore ? Ramp(p, 4.4f, FADE) : 0.0f);
    // The total counts from 3.2 to 4.4 seconds, so this button and the mark of a new best start to
    // appear just as it stops.
    SetAlpha(levelShareButton, Ramp(p, 4.4f, FADE));
    SetAlpha(levelOKButton, Ramp(p, 4.6f, FADE));

    // Each of these figures starts counting 0.4 seconds after its row begins to fade in, and each
    // counter gets the share of the count done along with the final figure.
    SetText(levelTimeText, TimeCounterText(Ramp(p, 2.4f, COUNT), timeScore));
    SetText(levelAccuracyText, AccuracyCounterText(Ramp(p, 2.6f, COUNT), accuracyPercentage));
    SetText(levelPowerUpsText, PowerUpsCounterText(Ramp(p, 2.8f, COUNT), powerUpsPercentage));
    SetText(levelContinueText, ContinuesCounterText(Ramp(p, 3.0f, COUNT), continuesPercentage));
    const float total = Ramp(p, 3.2f, COUNT);
    SetText(levelTotalScoreText, TotalScoreCounterText(total, totalScore));
    // The best from before this result, written at once without counting up.
    SetText(levelBestScoreText, std::to_string(bestScore));

    // Ticks accompany the counting from 2.4 seconds until the total is complete at 4.4. At most
    // one plays per frame, and they lie at least 0.05 seconds apart: with frames of 0.03 seconds
    // that means every second frame.
    if (total < 1 && p >= TICKS_FROM && p - levelAnimationLastClick >= TICK_INTERVAL) {
        score();
        levelAnimationLastClick = p;
    }
    levelAnimationProgress += Time::deltaTime();
}

void GUIController::OKButtonPressed() {
    ButtonFeedback();
    ShowLevelSelector();
}

// Shares the total and name kept by ShowEndGame, so it refers to the result last shown. The
// confirmation appears only when the sheet reports that it copies to the clipboard.
void GUIController::ShareButtonPressed() {
    ButtonFeedback();
    Services& services = scene().Module<Services>();
    GameAnalytics(services.analytics()).SocialShare("achievement", "");
    ShareSheet& sheet = services.shareSheet();
    sheet.Share(GameTexts::ShareResult(totalScore, levelName, Engine::shareURL), "", "text/html",
                GameTexts::SHARE_CHOOSER_TITLE);
    if (sheet.copiesToClipboard()) ShowInlineAlert(GameTexts::SHARE_COPIED, SHARE_COPIED_DURATION);
}

void GUIController::Update() {
    quickSlots.RefreshQuickSlots();
    if (Text* label = inlineAlertText.get()) {
        // The message's group: on the label or the box around it.
        if (CanvasGroup* group = label->sceneObject().GetComponentInParent<CanvasGroup>()) {
            // A message set at second 10 for 3 seconds shows until just before 13. Both fields
            // start at 0, so nothing shows before the first message. The alpha is written every
            // frame, which overrides a value set elsewhere.
            bool visible = Time::time() - inlineAlertTime_ < inlineAlertDuration_;
            group->alpha = visible ? 1.0f : 0.0f;
        }
    }
    UpdateEndGameAnimation();
}

}  // namespace pm
