// A spell one character owns: its kind's configuration, its charge, and the two rules every
// kind shares, the recharge and the damage of a hit.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "config/ConfigModel.h"
#include "config/GameTypes.h"
#include "platform/core/Ref.h"

namespace pm {

class Character;
class Engine;

// Spells are shared: the caster's slot holds one and so does every projectile or burning
// cell it made, so a hit that lands after the caster is gone still has its spell.
class Spell : public std::enable_shared_from_this<Spell> {
public:
    // A plain spell of kind NO_SPELL.
    explicit Spell(Character* owner);
    virtual ~Spell() = default;
    Spell(const Spell&) = delete;
    Spell& operator=(const Spell&) = delete;

    // The caster; reads null once it has been removed.
    Ref<Character> owner;
    SpellConfigModel config;
    // The charge: 0 right after firing, 1 when ready; never above 1.
    float cooldown = 1;

    // The common firing step: empties the charge and counts the shot. Kinds call it first.
    virtual void Fire(glm::vec2 vector);
    virtual bool CanFire(glm::vec2 vector);
    virtual SpellType GetSpellType() const { return SpellType::NO_SPELL; }

    // How the spell is aimed: along a drag (the bolts: NPCs aim them with an error and dodge
    // them, the aim power-up corrects them), or at a cell (the fire wall). A plain spell is
    // neither.
    virtual bool IsDirectional() const { return false; }
    virtual bool IsPositional() const { return false; }

    // A hit of one of this spell's bolts or burning cells on `target`: ApplyDamage, then what
    // the kind adds (ApplyHitEffect). Bolts and burning cells call it; a plain spell, of no
    // kind, has no hit.
    void OnHit(Character* target);
    // The damage of a hit, for every kind: the only place where a spell takes health.
    void ApplyDamage(Character& target);
    // The damage one hit deals, drawn anew each time; it does not grow with the caster's level.
    virtual float DamagePerHit();
    // Whether a hit counts as a landed shot of the caster, for the level's accuracy.
    virtual bool CountsForAccuracy() const { return false; }

    // The caller passes the game frame step and skips the call while the game is paused.
    void RechargeTime(float deltaTime);
    // Seconds for a full recharge at the caster's level; draws the rate's spread anew.
    float GetCooldownTime() const;
    void IncreasePlayerSkill(Character* target, float damageMultiplier);

    Engine* engine() const { return engine_.get(); }

protected:
    // The base part cannot ask the concrete class for its kind yet, so the kind is handed in.
    Spell(Character* owner, SpellType type);
    // This spell as its scene objects hold it; null (and an error logged) for a spell that
    // was not made by the factory.
    std::shared_ptr<Spell> SharedSelf();
    // What a kind's hit does after the damage; also to a target that very hit killed.
    virtual void ApplyHitEffect(Character& /*target*/) {}

    Ref<Engine> engine_;
};

}  // namespace pm
