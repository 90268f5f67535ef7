// A family of effects sharing a budget of live particles: untouched within it, thinned alike
// past it, back to full as soon as the crowd is gone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/ParticleBudget.h"
#include "platform/render/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class ParticleBudgetTest : public test::SceneFixture {
protected:
    // 60 particles a second, each living half a second: 30 alive in the steady state.
    ParticleSystem& MakeEffect(const std::shared_ptr<ParticleBudget>& budget, float x) {
        SceneObject* object = scene.CreateObject("Spark");
        object->localPosition = {x, 1, 0};
        ParticleSystem* effect = object->AddComponent<ParticleSystem>();
        effect->looping = true;
        effect->duration = 1.0f;
        effect->startLifetime = 0.5f;
        effect->emissionRate = 60.0f;
        effect->randomSeed = 7;
        effect->budget = budget;
        return *effect;
    }
    std::vector<ParticleSystem*> MakeCrowd(const std::shared_ptr<ParticleBudget>& budget,
                                           int count) {
        std::vector<ParticleSystem*> crowd;
        for (int i = 0; i < count; ++i) crowd.push_back(&MakeEffect(budget, static_cast<float>(i)));
        return crowd;
    }
    static size_t Live(const std::vector<ParticleSystem*>& crowd) {
        size_t live = 0;
        for (const ParticleSystem* effect : crowd) live += effect->particleCount();
        return live;
    }
};

TEST_F(ParticleBudgetTest, WithinItsBudgetAFamilyEmitsAsWithoutOne) {
    auto budget = scene.Module<ParticleBudgets>().Get("Sparks", 100);
    std::vector<ParticleSystem*> shared = MakeCrowd(budget, 3);  // 90 of 100
    ParticleSystem& alone = MakeEffect(nullptr, 0.0f);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(budget->share(), 1.0f);
    // Same seed, same place: particle for particle the same as the one without a budget.
    ASSERT_EQ(shared[0]->particleCount(), alone.particleCount());
    for (size_t i = 0; i < alone.particleCount(); ++i)
        EXPECT_EQ(shared[0]->particles()[i].position, alone.particles()[i].position);
}

TEST_F(ParticleBudgetTest, ACrowdPastItsBudgetKeepsToItAndThinsEveryMemberAlike) {
    auto budget = scene.Module<ParticleBudgets>().Get("Sparks", 120);
    std::vector<ParticleSystem*> crowd = MakeCrowd(budget, 20);  // would keep 600 alive
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(budget->share(), 0.2f);
    EXPECT_NEAR(static_cast<double>(Live(crowd)), 120.0, 20.0);
    for (const ParticleSystem* effect : crowd)
        EXPECT_NEAR(static_cast<double>(effect->particleCount()), 6.0, 2.0);
}

TEST_F(ParticleBudgetTest, TheShareComesBackWhenTheCrowdStopsEmitting) {
    auto budget = scene.Module<ParticleBudgets>().Get("Sparks", 60);
    std::vector<ParticleSystem*> crowd = MakeCrowd(budget, 4);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(budget->share(), 0.5f);
    // Three wind down: their live sparks no longer count against the one still flying.
    for (size_t i = 1; i < crowd.size(); ++i) crowd[i]->Stop();
    Step(2);
    EXPECT_FLOAT_EQ(budget->share(), 1.0f);
    scene.Destroy(&crowd[0]->sceneObject());
    Step(2);
    EXPECT_FLOAT_EQ(budget->share(), 1.0f);
}

// Bursts of ten that live a second, as where bolts end.
TEST_F(ParticleBudgetTest, BurstsPastTheBudgetComeSmallerAndFullAgainOnceTheCrowdIsGone) {
    auto budget = scene.Module<ParticleBudgets>().Get("Hits", 60);
    auto burst = [&](float x) {
        ParticleSystem& effect = MakeEffect(budget, x);
        effect.looping = false;
        effect.duration = 0.1f;
        effect.emissionRate = 0.0f;
        effect.burstCount = 10;
        effect.startLifetime = 1.0f;
        return &effect;
    };
    // Twelve at once: the budget only hears of them as they go off, so all come in full.
    std::vector<ParticleSystem*> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(burst(static_cast<float>(i)));
    Step();
    EXPECT_EQ(Live(crowd), 120u);
    Step();
    EXPECT_FLOAT_EQ(budget->share(), 0.5f);
    // While they live, the next comes at half its size.
    ParticleSystem* late = burst(20.0f);
    Step();
    EXPECT_EQ(late->particleCount(), 5u);
    // A share too small for a whole particle still leaves one.
    std::vector<ParticleSystem*> flood;
    for (int i = 0; i < 100; ++i) flood.push_back(burst(30.0f + static_cast<float>(i)));
    Step(2);
    ParticleSystem* tiny = burst(200.0f);
    Step();
    EXPECT_LT(budget->share(), 0.1f);
    EXPECT_EQ(tiny->particleCount(), 1u);
    // Once they have all died out, a burst is whole again.
    StepSeconds(1.5);
    ParticleSystem* after = burst(300.0f);
    Step();
    EXPECT_EQ(after->particleCount(), 10u);
}

TEST_F(ParticleBudgetTest, ClaimsSetTheNextFramesShare) {
    struct Case {
        float max;
        std::vector<float> claims;
        float share;
    };
    const Case cases[] = {
        {100, {}, 1.0f},                // nothing claimed
        {100, {40, 60}, 1.0f},          // exactly the budget
        {100, {150, 50}, 0.5f},         // twice over
        {0, {10}, 0.0f},                // a budget of none emits nothing
        {-5, {10}, 0.0f},               // read as none
        {100, {-50, 300}, 1.0f / 3.0f}  // a negative claim counts as none
    };
    for (const Case& c : cases) {
        ParticleBudget budget(c.max);
        for (float claim : c.claims) EXPECT_FLOAT_EQ(budget.Claim(claim), 1.0f);  // this frame
        budget.NextFrame();
        EXPECT_FLOAT_EQ(budget.share(), c.share) << "budget " << c.max;
        budget.NextFrame();  // a frame without claims
        EXPECT_FLOAT_EQ(budget.share(), 1.0f);
    }
}

TEST_F(ParticleBudgetTest, FamiliesAndScenesKeepTheirOwnBudgets) {
    ParticleBudgets& budgets = scene.Module<ParticleBudgets>();
    auto sparks = budgets.Get("Sparks", 100);
    EXPECT_EQ(budgets.Get("Sparks", 5), sparks);  // the first size stands
    EXPECT_FLOAT_EQ(sparks->maxParticles(), 100.0f);
    EXPECT_NE(budgets.Get("Glints", 100), sparks);
    Scene other;
    EXPECT_NE(other.Module<ParticleBudgets>().Get("Sparks", 100), sparks);
}

}  // namespace
}  // namespace pm
