// Particle effects on game time: play, stop (live particles finish), clear, and the pause.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Steps a scene through set stretches of time and checks which particles live and whether an
// effect still emits or plays. MakeEffect hands out one common recipe, and a test changes its
// emission settings before the first step, since the effect starts on that frame. Expected counts
// are rate times elapsed time until the first deaths, then rate times lifetime. The time scale
// belongs to the whole process, so tests that change it lean on the fixture to put it back.
class ParticleSystemTest : public test::SceneFixture {
protected:
    // Runs after a failed ASSERT too, so a scale of 0 does not reach the next test.
    ~ParticleSystemTest() override { Time::SetTimeScale(1.0f); }

    // 60 particles a second, each living half a second; emits for 2 seconds unless looping.
    ParticleSystem& MakeEffect(bool looping = false) {
        SceneObject* object = scene.CreateObject("Firewall");
        object->localPosition = {5, 2, 5};
        ParticleSystem* effect = object->AddComponent<ParticleSystem>();
        effect->duration = 2.0f;
        effect->looping = looping;
        effect->startLifetime = 0.5f;
        effect->emissionRate = 60.0f;
        effect->startSpeed = 2.0f;
        return *effect;
    }
};

TEST_F(ParticleSystemTest, PlaysOnItsOwnAndEmitsOnGameTime) {
    ParticleSystem& effect = MakeEffect();
    EXPECT_FALSE(effect.isPlaying());
    Step();  // starts and runs its first frame
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(effect.isEmitting());
    StepSeconds(0.25);
    // A quarter second at 60 a second, none old enough to die yet.
    EXPECT_NEAR(static_cast<double>(effect.particleCount()), 16.0, 1.0);
    StepSeconds(1.0);
    // Steady state: half a second's worth alive.
    EXPECT_NEAR(static_cast<double>(effect.particleCount()), 30.0, 2.0);
    for (const Particle& p : effect.particles()) {
        // Strictly less: a particle that reaches its lifetime has to be gone from the list by the
        // end of that frame.
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_GE(p.position.y, 2.0f);  // emitted upward from the object
    }
}

TEST_F(ParticleSystemTest, NothingMovesWhileTimeStands) {
    ParticleSystem& effect = MakeEffect();
    StepSeconds(0.5);
    size_t count = effect.particleCount();
    std::vector<Particle> before = effect.particles();
    float emitted = effect.time();
    Time::SetTimeScale(0.0f);
    // Longer than both the lifetime and the 2 second duration, so game time leaking through would
    // show in the count and in the emission time.
    StepSeconds(3.0);
    EXPECT_EQ(effect.particleCount(), count);
    EXPECT_EQ(effect.time(), emitted);
    ASSERT_EQ(effect.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(effect.particles()[i].position, before[i].position);
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_GT(effect.time(), emitted);
}

TEST_F(ParticleSystemTest, OnRealTimeItRunsOnThroughAPause) {
    ParticleSystem& effect = MakeEffect();
    effect.unscaledTime = true;
    Time::SetTimeScale(0.0f);
    StepSeconds(0.25);
    EXPECT_NEAR(static_cast<double>(effect.particleCount()), 16.0, 1.0);
    EXPECT_NEAR(effect.time(), 0.25f, 0.02f);
}

TEST_F(ParticleSystemTest, ReservedItEmitsWithoutGrowing) {
    ParticleSystem& effect = MakeEffect(true);
    // Room for 40 is more than the 60 × 0.5 = 30 alive at once, so the cap does not cut in. A
    // vector that had to grow would move its data, and the pointer taken below would no longer
    // match.
    effect.maxParticles = 40;
    effect.ReserveParticles();
    const Particle* storage = effect.particles().data();
    StepSeconds(1.5);
    EXPECT_EQ(effect.particleCount(), 30u);
    EXPECT_EQ(effect.particles().data(), storage);  // the same room throughout
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinish) {
    ParticleSystem& effect = MakeEffect(true);
    StepSeconds(1.0);
    effect.Stop();
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());  // its particles are still out there
    size_t alive = effect.particleCount();
    EXPECT_GT(alive, 0u);
    // Half a lifetime on, the older particles have died; another 0.3 makes 0.55 seconds, beyond
    // the 0.5 the youngest can live.
    StepSeconds(0.25);
    EXPECT_LT(effect.particleCount(), alive);
    EXPECT_GT(effect.particleCount(), 0u);
    StepSeconds(0.3);  // past the start lifetime: all gone
    EXPECT_EQ(effect.particleCount(), 0u);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButNotTheEmission) {
    ParticleSystem& effect = MakeEffect(true);
    StepSeconds(0.5);
    effect.Clear();
    EXPECT_EQ(effect.particleCount(), 0u);
    EXPECT_TRUE(effect.isEmitting());
    Step();
    EXPECT_GT(effect.particleCount(), 0u);
    effect.Stop(true);
    EXPECT_EQ(effect.particleCount(), 0u);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, EmissionEndsAfterTheDurationAndLoopsWhenLooping) {
    ParticleSystem& once = MakeEffect(false);
    ParticleSystem& looping = MakeEffect(true);
    // At 2.1 seconds the single run ended 0.1 ago and its youngest particles last until about 2.5,
    // while the looping one's time has wrapped to about 0.1. The further half second reaches 2.6.
    StepSeconds(2.1);
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.isPlaying());  // the last particles still live
    EXPECT_TRUE(looping.isEmitting());
    EXPECT_LT(looping.time(), 0.2f);  // a new cycle began
    StepSeconds(0.5);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.particleCount(), 0u);
    EXPECT_GT(looping.particleCount(), 0u);
}

// The burning ground's recipe: stopped and cleared before its first frame, given a new
// duration, then played: the last particles die about duration + lifetime after the start.
TEST_F(ParticleSystemTest, RestartedBeforeItsFirstFrameWithANewDuration) {
    ParticleSystem& effect = MakeEffect(false);
    effect.Stop();
    effect.Clear();
    const float burn = 3.0f;
    // 3 − 0.5 = 2.5 seconds of emission: still emitting at 2.4, only finishing at 2.6, and empty
    // at 3.1.
    effect.duration = burn - effect.startLifetime;
    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    StepSeconds(2.4);
    EXPECT_TRUE(effect.isEmitting());
    StepSeconds(0.2);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    StepSeconds(0.5);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, StoppedBeforeStartDoesNotPlayByItself) {
    ParticleSystem& effect = MakeEffect();
    // An early Stop has to outlast the first frame, where the effect would otherwise start by
    // itself.
    effect.Stop();
    StepSeconds(0.5);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0u);

    ParticleSystem& quiet = MakeEffect();
    quiet.playOnAwake = false;
    StepSeconds(0.5);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(ParticleSystemTest, BurstsCapsAndFades) {
    ParticleSystem& effect = MakeEffect(true);
    effect.emissionRate = 0.0f;
    effect.burstCount = 12;
    effect.duration = 1.0f;
    effect.startLifetime = 5.0f;
    effect.maxParticles = 20;
    Step();
    EXPECT_EQ(effect.particleCount(), 12u);
    // The first 12 live 5 seconds, so they are still there when the next 12 come: 24 wanted, 20
    // allowed.
    StepSeconds(1.0);  // the second cycle's burst hits the cap
    EXPECT_EQ(effect.particleCount(), 20u);

    Particle young{.age = 0.0f, .lifetime = 2.0f};
    // 1.5 of 2 seconds is 0.75 of its life: alpha 1 − 0.75 = 0.25, size 1 + 0.75 × (3 − 1) = 2.5.
    Particle old{.age = 1.5f, .lifetime = 2.0f};
    effect.endSizeMultiplier = 3.0f;
    EXPECT_FLOAT_EQ(effect.CurrentColor(young).a, 1.0f);
    EXPECT_FLOAT_EQ(effect.CurrentColor(old).a, 0.25f);
    EXPECT_FLOAT_EQ(effect.CurrentSize(old), 2.5f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [this] {
        ParticleSystem& effect = MakeEffect();
        effect.randomSeed = 99;
        effect.shapeAngle = 60.0f;
        StepSeconds(0.3);
        std::vector<glm::vec3> out;
        for (const Particle& p : effect.particles()) out.push_back(p.velocity);
        scene.DestroyImmediate(&effect.sceneObject());
        return out;
    };
    auto first = run();
    EXPECT_EQ(first, run());
    for (const glm::vec3& v : first) {
        EXPECT_NEAR(glm::length(v), 2.0f, 1e-4f);
        // The angle is measured from straight up: at speed 2 and 60 degrees the lowest y is 2 ×
        // 0.5 = 1, less a little for rounding.
        EXPECT_GE(v.y, 2.0f * std::cos(glm::radians(60.0f)) - 1e-4f);  // inside the cone
    }
}

}  // namespace
}  // namespace pm
