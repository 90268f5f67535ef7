/*
 * Simulates one particle effect on the CPU: each update ages and moves the living particles, drops
 * the expired ones and then emits new ones from a cone above a disc. `emitting_` says that new
 * particles still come, while `playing_` stays set until the last one has died, so a stopped
 * effect can fade out. Play, Stop and Clear also set `told_`, which keeps Start from overriding a
 * caller's earlier choice. With a budget, each simulated step first claims its expected particle
 * count and scales its emission by the share it gets.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleBudget.h"

namespace pm {
namespace {

constexpr float GRAVITY = 9.81f;
// A tiny cycle with a long frame would loop for ever; a frame never needs more cycles.
constexpr int MAX_CYCLES_PER_STEP = 64;

uint32_t SeedFrom(const glm::vec3& p) {
    // Different effects in different places should not flicker in step.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // An FNV-1a style hash that takes a whole 32-bit word per step; the same position gives the
    // same seed.
    uint32_t h = 2166136261u;
    for (uint32_t v : {bits(p.x), bits(p.y), bits(p.z)}) h = (h ^ v) * 16777619u;
    return h ? h : 1u;
}

}  // namespace

void ParticleSystem::Start() {
    if (playOnAwake && !told_) Play();
}

void ParticleSystem::OnReuse() {
    particles_.clear();
    playing_ = emitting_ = told_ = burstPending_ = false;
    time_ = emitAccumulator_ = 0.0f;
}

void ParticleSystem::Update() {
    Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::ReserveParticles() {
    // Emit keeps the live count within `maxParticles`, so after this it can append without
    // reallocating unless that limit is raised. The clamp stops a negative limit from turning into
    // a huge size_t.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Play() {
    told_ = true;
    // Calling Play during emission changes nothing; after Stop it restarts the cycle and the
    // burst, while particles still alive carry on.
    if (emitting_) return;
    rng_.seed(randomSeed ? randomSeed : SeedFrom(sceneObject().position()));
    playing_ = emitting_ = burstPending_ = true;
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    told_ = true;
    emitting_ = burstPending_ = false;
    if (clear) particles_.clear();
    // With particles left, `playing_` stays set so that Simulate goes on moving them, and Simulate
    // clears it once they are gone.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    told_ = true;
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f || !playing_) return;
    glm::vec3 fall(0.0f, -GRAVITY * gravityModifier * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's fall already counts in the move. It
        // acts along -y of the space the particles are stored in, the object's own when
        // `worldSpace` is off.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their room under `maxParticles` for this
    // step's new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    float rate = emissionRate;
    int burst = burstCount;
    if (budget) {
        // What this member would keep alive on its own: the steady count of its rate while it
        // emits, and its burst's particles while they live.
        const float lifetime = std::max(startLifetime, 0.0f);
        float wanted = emitting_ && rate > 0.0f ? rate * lifetime : 0.0f;
        // A looping burst counts by the part of the cycle it lives: 30 particles living 0.5 s in a
        // 2 s cycle claim 7.5. A single burst claims its full count until the effect stops
        // playing.
        if (burstCount > 0)
            wanted += looping && duration > 0.0f
                          ? static_cast<float>(burstCount) * std::min(lifetime / duration, 1.0f)
                          : static_cast<float>(burstCount);
        const float share = wanted > 0.0f ? budget->Claim(wanted) : 1.0f;
        rate *= share;
        // A thinned burst still shows: at least one particle while the budget has any room.
        if (burstCount > 0 && share < 1.0f)
            burst = share > 0.0f ? std::max(1, static_cast<int>(std::lround(
                                                   static_cast<float>(burstCount) * share)))
                                 : 0;
    }
    float remaining = dt;
    for (int cycle = 0; emitting_ && cycle < MAX_CYCLES_PER_STEP; ++cycle) {
        if (burstPending_) {
            Emit(burst);
            burstPending_ = false;
        }
        // The step is cut at the end of the cycle so that each new cycle gets its burst. With a
        // duration of 1, `time_` at 0.75 and dt 0.5, the first pass takes 0.25 and wraps, and the
        // second fires the burst and takes the other 0.25. A duration of zero emits the burst
        // alone.
        float step = duration > 0.0f ? std::min(remaining, duration - time_) : 0.0f;
        emitAccumulator_ += rate * step;
        int count = static_cast<int>(emitAccumulator_);
        // The fraction carries over, or low rates would never emit: at 10 per second and 0.016 s
        // steps, 0.16 is added each time and the seventh step emits the first particle.
        emitAccumulator_ -= static_cast<float>(count);
        Emit(count);
        time_ += step;
        remaining -= step;
        if (time_ < duration) break;
        if (looping && duration > 0.0f) {
            time_ = 0.0f;
            burstPending_ = true;
            if (remaining <= 0.0f) break;
        } else {
            time_ = std::max(duration, 0.0f);
            emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the free room are dropped, not kept for later.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    const SceneObject& object = sceneObject();
    // World-space particles take the object's rotation at birth and then no longer follow it. Its
    // scale affects the start offset, through the matrix, but not the speed.
    glm::quat rotation = worldSpace ? object.rotation() : glm::quat(1, 0, 0, 0);
    // Read once: nothing here moves the object.
    const glm::mat4& world = object.LocalToWorld();
    float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // A direction spread evenly over the cone's cap, and a start point on the disc.
        float cosTheta = 1.0f - Uniform() * (1.0f - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Uniform() * glm::two_pi<float>();
        glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // A disc's area grows with the square of its radius, so the root keeps the points even: a
        // draw of 0.25 lands at half the radius.
        float r = shapeRadius * std::sqrt(Uniform());
        float psi = Uniform() * glm::two_pi<float>();
        glm::vec3 offset(r * std::cos(psi), 0.0f, r * std::sin(psi));

        Particle p;
        p.position = worldSpace ? glm::vec3(world * glm::vec4(offset, 1.0f)) : offset;
        p.velocity = rotation * dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
    glm::vec4 c = p.color;
    if (fadeOut && p.lifetime > 0.0f) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
    // Size runs linearly from `size` to `size` times `endSizeMultiplier`: with 2 and 0.5, halfway
    // through life it is 2 * (1 - 0.25) = 1.5.
    return p.size * (1.0f + (endSizeMultiplier - 1.0f) * t);
}

}  // namespace pm
