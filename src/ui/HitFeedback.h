// What the screen shows when health changes: a number rising over the character, a short
// white flash on it, and when the player is hit a brief shake of the drawn world and a red
// edge round the screen; the player's bar carries its health in figures and pulses below a
// quarter. All of it runs on game time, so it stops while the game is paused, and every
// piece is made before the first hit, so a volley allocates nothing.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "config/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/DamageNumbers.h"

namespace pm {

class Character;
class Player;
class Image;
class SceneObject;
class Slider;
class Text;

class HitFeedback : public Component {
public:
    static constexpr int MAX_FLASHES = 16;
    static constexpr float FLASH_DURATION = 0.14f;
    static constexpr float FLASH_PEAK = 0.8f;  // light added at the hit, fading to none
    static constexpr float SHAKE_DURATION = 0.28f;
    static constexpr float SHAKE_SHARE = 0.014f;  // of the screen's smaller side, at its start
    static constexpr float VIGNETTE_DURATION = 0.6f;
    static constexpr float VIGNETTE_PEAK = 0.7f;
    static constexpr float CALM_VIGNETTE_PEAK = VIGNETTE_PEAK / 2;  // with calmer effects
    static constexpr float LOW_HEALTH = 0.25f;  // of full health: the bar starts to pulse
    static constexpr float PULSE_RATE = 1.6f;   // beats per second

    // Scene fields.
    Ref<SceneObject> numbersParent;  // a screen-pixel canvas over the world, under the HUD
    Ref<Image> vignette;             // stretched over the screen, clear until the player is hit
    Ref<Slider> playerBar;
    Ref<Text> playerHPText;  // on the player's bar: "57/100"

    // Called for every change of a character's health, with the change actually made and
    // the spell that made it (NO_SPELL for heals and other damage).
    void OnHPChange(Character& who, float change, SpellType source);
    // One frame of `deltaTime` game seconds: what the frame update runs.
    void Advance(float deltaTime);

    const DamageNumbers& numbers() const { return numbers_; }
    int activeFlashes() const;
    float shakeTimeLeft() const { return shakeLeft_; }
    glm::vec2 viewShift() const { return shift_; }
    float vignetteAlpha() const;
    bool lowHealthPulse() const { return pulsing_; }
    // The player asked for calmer effects: no flash, no shake, no pulse, a softer red edge.
    bool calmer() const;

    // "57/100": whole points, rounded up so a living player never reads 0.
    static void FormatHP(float hp, float maxHp, char (&out)[24]);

protected:
    void Start() override;
    void Update() override;

private:
    struct Flash {
        Ref<Character> who;
        float left = 0;
    };

    glm::vec2 ScreenSize() const;
    void StartFlash(Character& who);
    void AdvanceFlashes(float dt);
    void AdvanceShake(float dt, glm::vec2 screen);
    void AdvanceBar(float dt);

    DamageNumbers numbers_;
    Ref<Player> player_;  // the last player hit
    std::array<Flash, MAX_FLASHES> flashes_;
    float shakeLeft_ = 0;
    float shakeClock_ = 0;
    glm::vec2 shift_{0.0f};
    float vignetteLeft_ = 0;
    float pulseClock_ = 0;
    bool pulsing_ = false;
    glm::vec4 barFillColor_{1.0f};
    Ref<Image> barFill_;
    glm::vec4 barBackColor_{1.0f};
    Ref<Image> barBack_;
};

}  // namespace pm
