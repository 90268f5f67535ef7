// A particle effect: emits for `duration` seconds (again and again when looping), each
// particle living `startLifetime` seconds. Simulated on game time in Update, so it freezes
// while the time scale is 0 (unless told to run on real time). Particles carry positions, sizes and
// colours for a renderer to draw as camera-facing quads.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace pm {

class ParticleBudget;

struct Particle {
    glm::vec3 position{0.0f};  // world space, or the object's space when not worldSpace
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    // --- how it emits; read as it runs, so they may change at any time ---
    float duration = 5.0f;  // seconds of emission per cycle
    bool looping = true;
    // Starts before its first frame, unless Play, Stop or Clear was called before that.
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.25f;
    glm::vec4 startColor{1.0f};
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;          // emitted at once when each cycle begins
    int maxParticles = 1000;
    float shapeAngle = 25.0f;        // half-angle in degrees of the cone about the object's +y
    float shapeRadius = 0.0f;        // emission points spread over a disc of this radius
    float gravityModifier = 0.0f;    // multiples of 9.81 units/s^2, downward
    float endSizeMultiplier = 1.0f;  // size at the end of life relative to the start
    bool fadeOut = true;             // alpha falls to 0 over each particle's life
    bool worldSpace = true;          // emitted particles stay behind when the object moves
    uint32_t randomSeed = 0;         // 0: seeded from the position at Play
    bool unscaledTime = false;       // simulated on real time: runs on through a pause
    std::shared_ptr<Material> material;
    // Shared with the other effects of its family; its share of the budget scales the rate
    // and the bursts.
    std::shared_ptr<ParticleBudget> budget;

    // Starts a new cycle at time 0 unless already emitting.
    void Play();
    // Stops emitting; live particles finish their lives (or vanish too with `clear`).
    void Stop(bool clear = false);
    // Removes the live particles; emission goes on if it was on.
    void Clear();
    // Advances by `dt` seconds; Update calls it with the game frame step (the real one
    // with unscaledTime).
    void Simulate(float dt);
    // Room for maxParticles now, so emitting later allocates nothing (an effect reused
    // again and again).
    void ReserveParticles();

    // From Play until emission has ended and the last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current emission cycle.
    float time() const { return time_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now, after its fade and growth.
    glm::vec4 CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

protected:
    void Start() override;
    void Update() override;
    // Back as new: nothing alive, and Start plays it again as it did the first time.
    void OnReuse() override;

private:
    void Emit(int count);
    float Uniform() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool told_ = false;  // Play/Stop/Clear came before Start
    bool burstPending_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::minstd_rand rng_;
};

}  // namespace pm
