// The common base of the player and the NPCs: a map object with a side, health, a level, at
// most one timed effect, a tint, accuracy counters, and jumps from cell to cell.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "characters/CharacterEffect.h"
#include "config/GameTypes.h"
#include "level/MapObject.h"

namespace pm {

class Engine;
class Spell;

class Character : public MapObject {
public:
    Ref<Engine> engine;
    bool isFriend = false;
    float hp = 0;
    float maxHp = 0;
    int characterLevel = 0;
    std::optional<CharacterEffect> activeEffect;

    // Movement and animation.
    GridPos movementDirection;
    GridPos previousPosition;
    float idleAnimation = 0;
    float idleSpeed = 0;
    float jumpAnimation = 0;
    glm::vec3 deathPosition{0.0f};
    glm::quat deathRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float deathAnimation = 0;
    float deathAnimationLength = 2;
    bool deathAnimationFinished = false;

    // --- health and effects ---
    // `value` < 0 is damage; the result is clamped to 0 ... maxHp. Every change of health
    // goes through here, so this is where the screen hears of it; `source` is the spell that
    // hit, for the colour of the number shown.
    void ChangeHP(float value, DamageType damageType, SpellType source = SpellType::NO_SPELL);
    // What every change of this character's health, of either sign, is multiplied by.
    virtual float HealthChangeScale() const { return 1; }
    virtual void OnHPChanged() {}
    virtual void OnDeath() {}
    virtual void Raise();
    virtual void SpellHit(Spell* spell, Character* target, float damageMultiplier);
    void IncreaseFiredSpells() { ++numberOfFiredSpells_; }
    void IncreaseSuccessfulSpells() { ++numberOfSuccessfulSpells_; }
    float GetAccuracy() const;
    void SetEffect(std::optional<CharacterEffect> effect);
    bool IsActiveEffect(CharacterEffectType type) const;
    bool IsActiveEffect() const;
    void SetTintColor(const glm::vec4& tintColor, float timeLimit);
    void SetTintColor();
    // Light added over the tint, 0 for none: the white flash of a hit.
    void SetFlash(float amount);
    float flash() const { return flash_; }
    // How much of the body shows, 1 (whole, drawn opaque) to 0: a dying character fades
    // out as it rises. The tint keeps it.
    void SetOpacity(float opacity);
    float opacity() const { return opacity_; }

    // --- movement ---
    bool StartMoveToDirection(GridPos direction, bool oneJump);
    virtual bool MoveToDirection(bool oneJump, bool firstJump);
    void StopMoveToDirection() { movementDirection = {0, 0}; }
    void PrepareToMove(float value);
    bool TeleportToPosition(GridPos newPosition) { return MoveTo(newPosition); }
    bool TeleportToRandomPosition(int radius);

    bool isMoving() const { return isMoving_; }
    float jumpSpeed() const { return jumpSpeed_; }
    int numberOfFiredSpells() const { return numberOfFiredSpells_; }
    int numberOfSuccessfulSpells() const { return numberOfSuccessfulSpells_; }

    // The arc's height and scale at progress t, and the idle bob's scale at phase p.
    static float JumpHeight(float t);
    static glm::vec3 JumpScale(float t);
    static glm::vec3 IdleScale(float p);

protected:
    void Awake() override;
    void Start() override;
    // Runs the jump, idle and death animation; subclasses call it first in their Update.
    void Animate();
    // Colours the character's own mesh. The first tint gives the character its own copies
    // of its materials, so a shared material never tints every character that uses it.
    void ApplyTint(const glm::vec4& color);
    // Once, on the death's first frame (also when it takes no time): the motes left where the
    // character stood. Kinds add what their death starts.
    virtual void OnDeathStart() { LeaveDeathBurst(false); }
    // A death that pauses the game has to run on real time.
    virtual bool DiesInRealTime() const { return false; }
    // The motes left where the character stood as its death begins.
    void LeaveDeathBurst(bool isPlayer);

    bool isMoving_ = false;
    float jumpSpeed_ = 1;
    bool ownsMaterials_ = false;  // the mesh's materials are this character's own copies
    float flash_ = 0;
    float opacity_ = 1;

private:
    template <class F>
    void ForOwnMaterials(F&& change);
    void DrawJump(float t);
    void RunDeathAnimation();

    bool deathStarted_ = false;  // the death's first frame is behind, even if it took no time

    int numberOfFiredSpells_ = 0;
    int numberOfSuccessfulSpells_ = 0;
};

}  // namespace pm
