#include "ui/GUIController.h"

#include "game/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundController.h"

namespace pm {
namespace {

void SetShown(const Ref<CanvasGroup>& group, bool shown) {
    if (CanvasGroup* g = group.get()) g->SetShown(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

void GUIController::Awake() { engine = scene().FindObjectOfType<Engine>(); }

void GUIController::Pulse() { scene().Module<Services>().haptics().LightImpact(); }

void GUIController::ButtonFeedback() {
    Pulse();
    if (Engine* e = engine.get())
        if (SoundController* s = e->soundController.get()) s->PlaySound(SoundType::BUTTON);
}

void GUIController::BuildButtons(SceneObject* container, const std::vector<std::string>& titles,
                                 int primaryButton, const AlertButtonDelegate& callback,
                                 void (GUIController::*hide)()) {
    if (!container) return;
    // The previous alert's buttons go now, so the container only ever holds the newest ones.
    while (container->childCount() > 0) scene().DestroyImmediate(container->child(0));
    for (size_t i = 0; i < titles.size(); ++i) {
        SceneObject* button = Resources::Instantiate("GUI/AlertButton", scene(), container);
        if (!button) continue;
        button->localScale = glm::vec3(1.0f);
        const float* c = static_cast<int>(i) == primaryButton ? PRIMARY_COLOR : OTHER_COLOR;
        if (Image* background = button->GetComponent<Image>())
            background->color = glm::vec4(c[0], c[1], c[2], 1.0f);
        int index = static_cast<int>(i);
        if (Button* b = button->GetComponent<Button>())
            b->onClick.AddListener([this, hide, callback, index] {
                ButtonFeedback();
                (this->*hide)();
                callback(index);
            });
        if (Text* label = button->GetComponentInChildren<Text>()) label->text = titles[i];
    }
}

void GUIController::WireButtons(SceneObject* container, const AlertButtonDelegate& callback,
                                void (GUIController::*hide)()) {
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) {
        Button* b = container->child(i)->GetComponent<Button>();
        if (!b) continue;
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

void GUIController::ShowInlineAlert(const std::string& title, float duration) {
    SetText(inlineAlertText, title);
    inlineAlertTime_ = Time::time();
    inlineAlertDuration_ = duration;
}

void GUIController::HideAlert() { SetShown(alertCanvas, false); }
void GUIController::HideSelectorAlert() { SetShown(selectorAlertCanvas, false); }
void GUIController::HideDeathAlert() { SetShown(deathAlertCanvas, false); }
void GUIController::HidePowerUpAlert() { SetShown(powerUpAlertCanvas, false); }
void GUIController::HideContinueAlert() { SetShown(continueAlertCanvas, false); }

void GUIController::ShowLevelSelector() { SetShown(levelSelectorCanvas, true); }
void GUIController::HideLevelSelector() { SetShown(levelSelectorCanvas, false); }
bool GUIController::IsLevelSelectorShown() const {
    CanvasGroup* g = levelSelectorCanvas.get();
    return g && g->alpha >= 1.0f;
}

void GUIController::UpdateQuickSlots(Player* /*player*/) {}

void GUIController::Update() {
    if (Text* label = inlineAlertText.get()) {
        if (CanvasGroup* group = label->sceneObject().GetComponent<CanvasGroup>()) {
            bool visible = Time::time() - inlineAlertTime_ < inlineAlertDuration_;
            group->alpha = visible ? 1.0f : 0.0f;
        }
    }
}

}  // namespace pm
