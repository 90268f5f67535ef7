#include "characters/DeathBursts.h"

#include <algorithm>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace pm {
namespace {

struct Look {
    int motes;
    float lifetime;  // seconds
    float speed;     // units per second, outward
    float size;
    float rise;  // a negative gravity: the motes drift up as the body does
    glm::vec4 color;
};

Look LookOf(DeathBursts::Kind kind) {
    switch (kind) {
        case DeathBursts::Kind::LAST_ENEMY:
            return {DeathBursts::MAX_MOTES, 1.6f, 4.5f, 0.3f, -0.12f, {1.0f, 0.85f, 0.35f, 1}};
        case DeathBursts::Kind::PLAYER:
            return {60, 1.2f, 2.5f, 0.22f, -0.1f, {0.75f, 0.85f, 1.0f, 1}};
        case DeathBursts::Kind::ENEMY:
            break;
    }
    return {40, 0.8f, 2.5f, 0.2f, -0.1f, {1.0f, 0.95f, 0.8f, 1}};
}

constexpr float BODY_CENTRE = 0.5f;  // the motes leave the middle of the body, not its feet

}  // namespace

ParticleSystem* DeathBursts::Play(Kind kind, const glm::vec3& feet) {
    if (!root_) Warm();
    ParticleSystem* p = Free();
    if (!p) p = Make();  // more at once than ever before: the pool grows by one
    const Look look = LookOf(kind);
    p->burstCount = look.motes;
    p->startLifetime = look.lifetime;
    p->startSpeed = look.speed;
    p->startSize = look.size;
    p->gravityModifier = look.rise;
    p->startColor = look.color;
    p->unscaledTime = kind == Kind::PLAYER;
    p->sceneObject().localPosition = feet + glm::vec3(0, BODY_CENTRE, 0);
    p->Play();
    return p;
}

ParticleSystem* DeathBursts::Free() {
    std::erase_if(pool_, [](const Ref<ParticleSystem>& p) { return !p; });
    for (const Ref<ParticleSystem>& p : pool_)
        if (!p->isPlaying()) return p.get();
    return nullptr;
}

void DeathBursts::Warm() {
    // At the top of the scene: loading a level clears what is under the engine, and the
    // burst of the last kill may outlive its level.
    root_ = scene_.CreateObject("Death Bursts");
    pool_.clear();
    pool_.reserve(POOL_SIZE);
    material_ = std::make_shared<Material>("Death Burst");
    material_->blendMode = BlendMode::ADDITIVE;
    material_->lit = false;
    for (int i = 0; i < POOL_SIZE; ++i) Make();
}

ParticleSystem* DeathBursts::Make() {
    SceneObject* o = scene_.CreateObject("Death Burst", root_.get());
    ParticleSystem* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 0.1f;
    p->emissionRate = 0;
    p->shapeAngle = 180;  // every way
    p->shapeRadius = 0.3f;
    p->endSizeMultiplier = 0.1f;
    p->maxParticles = MAX_MOTES;
    p->material = material_;
    p->ReserveParticles();
    pool_.emplace_back(p);
    return p;
}

}  // namespace pm
