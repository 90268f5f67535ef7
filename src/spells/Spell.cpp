#include "spells/Spell.h"

#include <algorithm>

#include "characters/Character.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace pm {

Spell::Spell(Character* caster) : Spell(caster, SpellType::NO_SPELL) {}

Spell::Spell(Character* caster, SpellType type) : owner(caster) {
    if (Config* c = Config::Instance()) config = c->GetSpellByType(type);
    if (caster) {
        engine_ = caster->engine;
        if (!engine_) engine_ = caster->scene().FindObjectOfType<Engine>();
    }
}

std::shared_ptr<Spell> Spell::SharedSelf() {
    std::shared_ptr<Spell> self = weak_from_this().lock();
    if (!self) Log::Error("a spell fired without shared ownership; its hits will do nothing");
    return self;
}

void Spell::Fire(glm::vec2 /*vector*/) {
    cooldown = 0;
    if (Character* c = owner.get()) c->IncreaseFiredSpells();
}

bool Spell::CanFire(glm::vec2 /*vector*/) {
    return true;
}

void Spell::RechargeTime(float deltaTime) {
    if (cooldown >= 1) return;  // a full spell draws no random number
    cooldown += deltaTime / GetCooldownTime();
    if (cooldown > 1) cooldown = 1;
}

float Spell::GetCooldownTime() const {
    // The first difficulty (character level 1) reads the rate at level 0.
    const Character* c = owner.get();
    float level = c ? static_cast<float>(c->characterLevel - 1) : 0.0f;
    return 1 / config.shootsPerSecond.GetValue(level);
}

void Spell::OnHit(Character* target) {
    if (!target || GetSpellType() == SpellType::NO_SPELL) return;
    ApplyDamage(*target);
    ApplyHitEffect(*target);
}

float Spell::DamagePerHit() {
    return config.damage.GetValue(0);  // at level 0: the caster's level never raises it
}

void Spell::ApplyDamage(Character& target) {
    float d = DamagePerHit();
    // The share of the hit the target's remaining health could take, before any power-up.
    float h = target.hp;
    float m = h >= d ? 1.0f : std::clamp(h / d, 0.0f, 1.0f);
    target.ChangeHP(-d, DamageType::SPELL, GetSpellType());
    // A caster removed meanwhile keeps no counters to update.
    Character* caster = owner.get();
    if (!caster) return;
    if (CountsForAccuracy()) caster->IncreaseSuccessfulSpells();
    caster->SpellHit(this, &target, m);
}

void Spell::IncreasePlayerSkill(Character* target, float damageMultiplier) {
    if (Character* c = owner.get()) c->SpellHit(this, target, damageMultiplier);
}

}  // namespace pm
