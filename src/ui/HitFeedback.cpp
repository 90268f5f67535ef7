#include "ui/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "characters/Character.h"
#include "characters/Player.h"
#include "game/GameSettings.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pm {

void HitFeedback::Start() {
    if (SceneObject* parent = numbersParent.get()) numbers_.Build(scene(), *parent);
    if (Slider* bar = playerBar.get()) {
        if (RectTransform* fill = bar->fillRect.get())
            if (Image* image = fill->sceneObject().GetComponent<Image>()) {
                barFill_ = image;
                barFillColor_ = image->color;
            }
        if (Image* back = bar->sceneObject().GetComponent<Image>()) {
            barBack_ = back;
            barBackColor_ = back->color;
        }
    }
    if (Image* v = vignette.get()) v->color.a = 0;
}

void HitFeedback::OnHPChange(Character& who, float change, SpellType source) {
    if (change == 0) return;
    numbers_.Show(who, change, FeedbackKindOf(change, source), Camera::main(scene()), ScreenSize());
    if (change > 0) return;
    // Calmer effects: the number and a softer red edge tell of the hit; nothing flashes or
    // moves the view.
    const bool calm = calmer();
    if (!calm) StartFlash(who);
    if (Player* player = dynamic_cast<Player*>(&who)) {
        player_ = player;
        if (!calm) shakeLeft_ = SHAKE_DURATION;
        vignetteLeft_ = VIGNETTE_DURATION;
    }
}

glm::vec2 HitFeedback::ScreenSize() const {
    const Screen& screen = scene().Module<Screen>();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void HitFeedback::StartFlash(Character& who) {
    Flash* slot = nullptr;
    for (Flash& f : flashes_) {
        if (f.who.get() == &who) {
            slot = &f;  // a second hit restarts its flash
            break;
        }
        if (!slot || (slot->left > 0 && f.left < slot->left)) slot = &f;
    }
    if (Character* previous = slot->who.get(); previous && previous != &who)
        previous->SetFlash(0);  // the slot's old flash ends early: no character stays lit
    slot->who = &who;
    slot->left = FLASH_DURATION;
    who.SetFlash(FLASH_PEAK);
}

void HitFeedback::Update() {
    // Game time is 0 while the game is paused, so everything holds. The player's death pauses
    // the game too, but its fall plays on real time; the blow that killed plays out with it
    // rather than hang, frozen, behind the death alert.
    const Player* fallen = player_.get();
    Advance(fallen && fallen->hp <= 0 ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void HitFeedback::Advance(float dt) {
    const glm::vec2 size = ScreenSize();
    numbers_.Advance(dt, Camera::main(scene()), size);
    AdvanceFlashes(dt);
    AdvanceShake(dt, size);
    AdvanceBar(dt);
}

void HitFeedback::AdvanceFlashes(float dt) {
    for (Flash& f : flashes_) {
        if (f.left <= 0) continue;
        Character* who = f.who.get();
        f.left = std::max(0.0f, f.left - dt);
        if (!who) {
            f.left = 0;
            continue;
        }
        who->SetFlash(FLASH_PEAK * f.left / FLASH_DURATION);
        if (f.left == 0) f.who = nullptr;
    }
}

void HitFeedback::AdvanceShake(float dt, glm::vec2 screen) {
    Camera* camera = Camera::main(scene());
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    vignetteLeft_ = std::max(0.0f, vignetteLeft_ - dt);
    shakeClock_ += dt;
    shift_ = glm::vec2(0.0f);
    // Paused, the view holds still; what is left of the shake runs when play goes on.
    if (shakeLeft_ > 0 && Time::timeScale() > 0) {
        const float amplitude =
            SHAKE_SHARE * std::min(screen.x, screen.y) * shakeLeft_ / SHAKE_DURATION;
        // Two unrelated rates give a jitter that never repeats within a shake; no random
        // draws, so a recorded run replays the same.
        shift_ =
            amplitude * glm::vec2(std::sin(shakeClock_ * 83.0f), std::cos(shakeClock_ * 67.0f));
    }
    if (camera) camera->viewShift = shift_;
    if (Image* v = vignette.get()) v->color.a = vignetteAlpha();
}

float HitFeedback::vignetteAlpha() const {
    const float t = vignetteLeft_ / VIGNETTE_DURATION;
    const float peak = calmer() ? CALM_VIGNETTE_PEAK : VIGNETTE_PEAK;
    return peak * t * t;  // quick to come, slow to go
}

bool HitFeedback::calmer() const {
    const GameSettings* settings = scene().FindModule<GameSettings>();
    return settings && settings->reducedMotion();
}

void HitFeedback::FormatHP(float hp, float maxHp, char (&out)[24]) {
    auto whole = [](float v) { return std::clamp(static_cast<long>(std::ceil(v)), 0L, 9999999L); };
    std::snprintf(out, sizeof out, "%ld/%ld", whole(hp), whole(maxHp));
}

void HitFeedback::AdvanceBar(float dt) {
    Slider* bar = playerBar.get();
    if (!bar) return;
    if (Text* label = playerHPText.get()) {
        char text[24];
        FormatHP(bar->value(), bar->maxValue(), text);
        if (label->text != text) label->text.assign(text);
    }
    const float share = bar->normalizedValue();
    pulsing_ = bar->value() > 0 && share < LOW_HEALTH && !calmer();
    pulseClock_ = pulsing_ ? pulseClock_ + dt : 0.0f;
    Image* fill = barFill_.get();
    Image* back = barBack_.get();
    if (!pulsing_) {
        if (fill) fill->color = barFillColor_;
        if (back) back->color = barBackColor_;
        return;
    }
    // Once or twice a second the little red left glows hot and the empty part of the bar
    // glows red behind it, so the warning shows however little is left.
    const float beat = 0.5f - 0.5f * std::cos(2 * glm::pi<float>() * PULSE_RATE * pulseClock_);
    const glm::vec4 hot(1.0f, 0.85f, 0.75f, barFillColor_.a);
    if (fill) fill->color = barFillColor_ + (hot - barFillColor_) * (0.75f * beat);
    const glm::vec4 glow(0.62f, 0.08f, 0.06f, std::max(barBackColor_.a, 0.9f));
    if (back) back->color = barBackColor_ + (glow - barBackColor_) * beat;
}

int HitFeedback::activeFlashes() const {
    return static_cast<int>(
        std::count_if(flashes_.begin(), flashes_.end(), [](const Flash& f) { return f.left > 0; }));
}

}  // namespace pm
