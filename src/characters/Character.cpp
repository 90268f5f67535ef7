#include "characters/Character.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "characters/CharacterRegistry.h"
#include "characters/DeathBursts.h"
#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ui/HitFeedback.h"

namespace pm {
namespace {
constexpr const char* TINT_RESET = "SetTintColor";
constexpr float SLOW_FACTOR = 0.25f;
constexpr float DEATH_RISE_SPEED = 5.0f;  // units per second

// Falls faster than the body rises: half way up only a quarter of it shows, and it is gone
// before it could hang over the top of the screen.
float DeathOpacity(float progress) {
    const float left = 1 - std::clamp(progress, 0.0f, 1.0f);
    return left * left;
}
}  // namespace

void Character::Awake() {
    scene().Module<CharacterRegistry>().Add(*this);
    // Players sit under the engine, NPCs under the level section, which sits under it too.
    engine = sceneObject().GetComponentInParent<Engine>();
}

void Character::Start() {
    isMoving_ = false;
    isSolid = true;
    idleAnimation = Random::Value();
    idleSpeed = 0.5f;
    movementDirection = {0, 0};
    jumpAnimation = 0;
}

void Character::ChangeHP(float value, DamageType /*damageType*/, SpellType source) {
    float a = value * HealthChangeScale();
    Engine* e = engine.get();
    float old = hp;
    hp = old + a;
    if (hp >= maxHp)
        hp = maxHp;
    else if (hp < 0)
        hp = 0;
    // Told first, so a kill's number and flash start before the death does its work.
    if (e && hp != old)
        if (HitFeedback* feedback = e->hitFeedback.get())
            feedback->OnHPChange(*this, hp - old, source);
    // A change to someone already at 0 notifies nobody unless it heals.
    if (value > 0 || old > 0) OnHPChanged();
}

void Character::Raise() {
    ChangeHP(maxHp - hp, DamageType::NONE);
    deathAnimationFinished = false;
    deathAnimation = 0;
    deathStarted_ = false;
    SetOpacity(1);
    sceneObject().SetPosition(deathPosition);
    sceneObject().SetRotation(deathRotation);
}

void Character::SpellHit(Spell* /*spell*/, Character* /*target*/, float /*damageMultiplier*/) {}

float Character::GetAccuracy() const {
    if (numberOfFiredSpells_ == 0) return 0;
    return static_cast<float>(numberOfSuccessfulSpells_) / static_cast<float>(numberOfFiredSpells_);
}

void Character::SetEffect(std::optional<CharacterEffect> effect) {
    if (activeEffect)
        if (SceneObject* o = activeEffect->effectObject.get()) scene().Destroy(o);
    activeEffect = std::move(effect);
}

bool Character::IsActiveEffect(CharacterEffectType type) const {
    return activeEffect && activeEffect->type == type && activeEffect->endTime >= Time::time();
}

bool Character::IsActiveEffect() const {
    return activeEffect && activeEffect->endTime >= Time::time();
}

void Character::SetTintColor(const glm::vec4& tintColor, float timeLimit) {
    ApplyTint(tintColor);
    if (timeLimit > 0) {
        CancelInvoke(TINT_RESET);
        Invoke(TINT_RESET, timeLimit, [this] { SetTintColor(); });
    }
}

void Character::SetTintColor() {
    SetTintColor(glm::vec4(1.0f), 0.0f);
}

template <class F>
void Character::ForOwnMaterials(F&& change) {
    // Only the object's own renderers: effects placed under a character keep their colours.
    // A walk of the components, not a list of them: a flash runs every frame of a fight.
    bool any = false;
    for (const auto& c : sceneObject().components()) {
        auto* r = ComponentAs<MeshRenderer>(c.get());
        if (!r) continue;
        any = true;
        for (auto& m : r->materials) {
            if (!m) continue;
            if (!ownsMaterials_) m = m->Copy();
            change(*m);
        }
    }
    if (any) ownsMaterials_ = true;
}

void Character::ApplyTint(const glm::vec4& color) {
    ForOwnMaterials([&](Material& m) { m.color = {glm::vec3(color), color.a * opacity_}; });
}

void Character::SetOpacity(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity == opacity_) return;
    const float was = opacity_;
    opacity_ = opacity;
    // Own copies, so a fade never shows on the others sharing a material.
    ForOwnMaterials([&](Material& m) {
        // Back to the tint's own alpha, then this opacity over it.
        m.color.a = (was > 0 ? m.color.a / was : 1.0f) * opacity_;
        m.blendMode = opacity_ < 1 ? BlendMode::ALPHA : BlendMode::OPAQUE;
    });
}

void Character::SetFlash(float amount) {
    if (amount == flash_) return;
    flash_ = amount;
    ForOwnMaterials([&](Material& m) { m.emission = glm::vec3(amount); });
}

bool Character::StartMoveToDirection(GridPos direction, bool oneJump) {
    movementDirection = direction;
    if (isMoving_) return false;
    return MoveToDirection(oneJump, true);
}

bool Character::MoveToDirection(bool oneJump, bool /*firstJump*/) {
    float angle = movementDirection.x > 0   ? 90.0f
                  : movementDirection.x < 0 ? -90.0f
                  : movementDirection.y > 0 ? 0.0f
                                            : 180.0f;
    sceneObject().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    GridPos target = position + movementDirection;
    LevelSection* section = owner();
    if (section && section->MoveMapObjectTo(*this, target)) {
        isMoving_ = true;
        previousPosition = position;
        position = target;
        if (oneJump) movementDirection = {0, 0};
        jumpAnimation = 0;
        return true;
    }
    isMoving_ = false;
    StopMoveToDirection();
    sceneObject().SetPosition(
        {static_cast<float>(position.x), 0.0f, static_cast<float>(position.y)});
    return false;
}

void Character::PrepareToMove(float value) {
    float v = (1 - value) * 0.1f + 0.9f;
    sceneObject().localScale = {2 - v, v, 1};
}

bool Character::TeleportToRandomPosition(int radius) {
    std::vector<GridPos> candidates;
    for (int y = position.y - radius; y <= position.y + radius; ++y)
        for (int x = position.x - radius; x <= position.x + radius; ++x)
            if (!(GridPos{x, y} == position)) candidates.push_back({x, y});
    while (!candidates.empty()) {
        size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
        if (MoveTo(candidates[i])) return true;
        candidates.erase(candidates.begin() + static_cast<long>(i));
    }
    return false;
}

float Character::JumpHeight(float t) {
    float s = std::sin(glm::pi<float>() * t);
    // At t = 1 the sine can come out a hair below 0, where the power is not a number.
    return s <= 0 ? 0.0f : 0.5f * std::pow(s, 0.7f);
}

glm::vec3 Character::JumpScale(float t) {
    float s = 0.5f * std::max(0.0f, 0.25f - std::fabs(0.5f - t));
    return {1 - 0.25f * s, 1 + s, 1};
}

glm::vec3 Character::IdleScale(float p) {
    // The sixth power as products in double: the same float as std::pow gives (the products
    // carry more bits than a float keeps), without a pow call for every idle character.
    const double s = std::sin(glm::pi<float>() * p);
    const double s2 = s * s;
    const float b = static_cast<float>(s2 * s2 * s2);
    return {1 + 0.05f * b, 1 - 0.1f * b, 1};
}

void Character::DrawJump(float t) {
    glm::vec3 pos{previousPosition.x * (1 - t) + position.x * t, JumpHeight(t),
                  previousPosition.y * (1 - t) + position.y * t};
    sceneObject().SetPosition(pos);
    sceneObject().localScale = JumpScale(t);
}

void Character::RunDeathAnimation() {
    // Once, even when the first frames take no time (an enemy dying while the game is paused).
    if (!deathStarted_) {
        deathStarted_ = true;
        OnDeathStart();
    }
    float d = DiesInRealTime() ? Time::unscaledDeltaTime() : Time::deltaTime();
    deathAnimation += d;
    glm::vec3 p = sceneObject().position();
    sceneObject().SetPosition({p.x, deathAnimation * DEATH_RISE_SPEED, p.z});
    glm::quat spin = glm::angleAxis(glm::radians(d * 360.0f), glm::vec3(0, 1, 0));
    sceneObject().localRotation = sceneObject().localRotation * spin;
    SetOpacity(DeathOpacity(deathAnimationLength > 0 ? deathAnimation / deathAnimationLength : 1));
    if (deathAnimation >= deathAnimationLength) {
        deathAnimationFinished = true;
        OnDeath();
    }
}

void Character::LeaveDeathBurst(bool isPlayer) {
    DeathBursts::Kind kind = DeathBursts::Kind::ENEMY;
    if (isPlayer) {
        kind = DeathBursts::Kind::PLAYER;
    } else if (const LevelSection* s = owner()) {
        // This death has been counted already: the one that makes the count whole wins.
        if (s->numberOfEnemies > 0 && s->numberOfEnemiesKilled == s->numberOfEnemies)
            kind = DeathBursts::Kind::LAST_ENEMY;
    }
    glm::vec3 feet = sceneObject().position();
    feet.y = 0;  // caught mid-jump, it still stood on the floor
    scene().Module<DeathBursts>().Play(kind, feet);
}

void Character::Animate() {
    if (deathAnimationFinished) return;
    if (hp <= 0) {
        RunDeathAnimation();
        return;
    }
    if (Time::timeScale() == 0) return;
    float k = 1;
    if (activeEffect) {
        if (activeEffect->endTime < Time::time()) {
            if (SceneObject* o = activeEffect->effectObject.get()) scene().Destroy(o);
            activeEffect.reset();
        } else if (activeEffect->type == CharacterEffectType::SLOW) {
            k = SLOW_FACTOR;
        }
    }
    if (isMoving_) {
        jumpAnimation += Time::deltaTime() * jumpSpeed_ * k;
        if (jumpAnimation < 1) {
            DrawJump(jumpAnimation);
        } else {
            idleAnimation = 0;
            sceneObject().SetPosition(
                {static_cast<float>(position.x), 0.0f, static_cast<float>(position.y)});
            if (!(movementDirection == GridPos{0, 0})) {
                MoveToDirection(false, false);  // a chained jump
                return;
            }
            isMoving_ = false;
            jumpAnimation = 1;
            DrawJump(1);
        }
    }
    if (!isMoving_) {
        idleAnimation += Time::deltaTime() * idleSpeed * k;
        if (idleAnimation >= 1) idleAnimation -= 1;
        sceneObject().localScale = IdleScale(idleAnimation);
    }
}

}  // namespace pm
