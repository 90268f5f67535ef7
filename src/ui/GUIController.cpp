#include "ui/GUIController.h"

#include <algorithm>
#include <string>

#include "characters/Player.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "game/ids/FontIds.h"
#include "game/ids/ObjectIds.h"
#include "input/SpellInfo.h"
#include "level/LevelSection.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "sound/SoundController.h"

namespace pm {
namespace {

void SetShown(const Ref<CanvasGroup>& group, bool shown) {
    if (CanvasGroup* g = group.get()) g->SetShown(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

const glm::vec4 WHITE{1, 1, 1, 1};
const glm::vec4 RECHARGE_TINT{1, 0.5f, 0.5f, 1};

// The radial display of a charge: white and full when ready, tinted while it fills.
void ShowCharge(Image* image, float charge) {
    if (!image) return;
    image->color = charge == 1 ? WHITE : RECHARGE_TINT;
    image->SetFillAmount(charge);
}

Image* ImageAt(SceneObject* parent, const std::string& path) {
    SceneObject* o = parent ? parent->Find(path) : nullptr;
    return o ? o->GetComponent<Image>() : nullptr;
}

// A child covering the whole slot.
SceneObject* SlotLayer(Scene& scene, SceneObject& slot, const std::string& name) {
    SceneObject* o = scene.CreateObject(name, &slot);
    RectTransform& r = RectTransform::Of(*o);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({1, 1});
    o->localScale = glm::vec3(1.0f);
    return o;
}

}  // namespace

void GUIController::Awake() {
    engine = scene().FindObjectOfType<Engine>();
}

void GUIController::Pulse() {
    scene().Module<Services>().haptics().LightImpact();
}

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
        SceneObject* button = Resources::Instantiate(ObjectIds::ALERT_BUTTON, scene(), container);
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

void GUIController::ShowLevelSelector() {
    SetShown(levelSelectorCanvas, true);
}
void GUIController::HideLevelSelector() {
    SetShown(levelSelectorCanvas, false);
}
bool GUIController::IsLevelSelectorShown() const {
    CanvasGroup* g = levelSelectorCanvas.get();
    return g && g->alpha >= 1.0f;
}

// ---------------------------------------------------------------- quick slots

void GUIController::UpdateQuickSlots(Player* player) {
    Engine* e = engine.get();
    if (SceneObject* row = powerUpsPanel.get()) {
        for (size_t k = 0; k < row->childCount(); ++k)
            if (Text* count = row->child(k)->GetComponentInChildren<Text>()) count->text = "0";
        if (e)
            for (const PowerUp& p : e->powerUps) {
                const size_t k = static_cast<size_t>(p.type);
                if (k >= row->childCount()) continue;
                if (Text* count = row->child(k)->GetComponentInChildren<Text>())
                    count->text = std::to_string(p.count);
            }
        // The row re-arranges to the new texts in this same frame; a row switched off with
        // its hidden panel stays as it is.
        UI::UpdateLayout(scene());
    }

    SceneObject* spells = spellSlotPanel.get();
    if (!spells || !player) return;
    for (size_t j = 0; j < spells->childCount(); ++j) {
        SceneObject* slot = spells->child(j);
        // Out of the slot at once, so lookups by name meet only the new contents.
        while (slot->childCount() > 0) {
            SceneObject* old = slot->child(slot->childCount() - 1);
            old->SetParent(nullptr);
            scene().Destroy(old);
        }
        if (j >= player->spellSlots.size()) continue;
        Spell* spell = player->spellSlots[j].get();
        if (!spell) continue;
        SpellConfigModel config;
        if (Config* c = Config::Instance()) config = c->GetSpellByType(SpellTypeOf(*spell));
        BuildSpellSlot(*slot, config.imagePath);
    }
}

void GUIController::BuildSpellSlot(SceneObject& slot, const std::string& sprite) {
    // A faint red copy under the icon shows through where the fill has not reached yet.
    SceneObject* background = SlotLayer(scene(), slot, "SpellIconBackground");
    Image* faint = background->AddComponent<Image>();
    faint->sprite = sprite;
    faint->color = RECHARGE_TINT;
    faint->raycastTarget = false;  // the slot's button takes the touch
    background->AddComponent<CanvasGroup>()->alpha = 0.25f;

    SceneObject* iconObject = SlotLayer(scene(), slot, "SpellIcon");
    Image* icon = iconObject->AddComponent<Image>();
    icon->sprite = sprite;
    icon->fillMethod = FillMethod::RADIAL_360;
    icon->fillClockwise = true;
    icon->raycastTarget = false;
    iconObject->AddComponent<CanvasGroup>();

    SceneObject* feedback = SlotLayer(scene(), slot, "SpellIconFeedback");
    Text* wait = feedback->AddComponent<Text>();
    wait->text = GameTexts::WAIT;
    wait->font = FontIds::FONT;
    wait->color = WHITE;
    wait->fontSize = 50;
    wait->alignment = TextAnchor::MIDDLE_CENTER;
    wait->outline = true;
    wait->outlineColor = {0, 0, 0, 1};
    wait->outlineDistance = {3, 3};
    wait->raycastTarget = false;
    feedback->AddComponent<CanvasGroup>()->alpha = 0;
}

void GUIController::RefreshQuickSlots() {
    Engine* e = engine.get();
    Player* player = e ? e->player.get() : nullptr;
    if (!player) return;
    if (SceneObject* spells = spellSlotPanel.get()) {
        const size_t n = std::min(spells->childCount(), player->spellSlots.size());
        for (size_t j = 0; j < n; ++j) {
            Spell* spell = player->spellSlots[j].get();
            if (!spell) continue;
            const float c = SpellCooldown(*spell);
            SceneObject* slot = spells->child(j);
            ShowCharge(ImageAt(slot, "SpellIcon"), c);
            if (SceneObject* feedback = slot->Find("SpellIconFeedback"))
                if (CanvasGroup* g = feedback->GetComponent<CanvasGroup>())
                    g->alpha = c < 1 ? 1 : 0;
        }
    }
    if (SceneObject* row = powerUpsPanel.get()) {
        for (const PowerUp& p : e->powerUps) {
            const size_t k = static_cast<size_t>(p.type);
            if (p.type == PowerUpType::HEAL || k >= row->childCount()) continue;  // no timed effect
            ShowCharge(ImageAt(row->child(k), "Canvas/PowerUpIcon"), e->PowerUpCooldown(p.type));
        }
    }
}

void GUIController::Update() {
    RefreshQuickSlots();
    if (Text* label = inlineAlertText.get()) {
        if (CanvasGroup* group = label->sceneObject().GetComponent<CanvasGroup>()) {
            bool visible = Time::time() - inlineAlertTime_ < inlineAlertDuration_;
            group->alpha = visible ? 1.0f : 0.0f;
        }
    }
}

}  // namespace pm
