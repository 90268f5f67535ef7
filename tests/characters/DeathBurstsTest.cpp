// The motes a death leaves where the character stood: one burst per death from a pool kept
// for the run, a bigger one for the kill that wins, paused with the game except the
// player's, whose death runs on while the game stands still.
#include "characters/DeathBursts.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

class DeathBurstsTest : public test::CharacterFixture {
protected:
    void SetUp() override { StartIn(1); }
    DeathBursts& bursts() { return scene.Module<DeathBursts>(); }
    // The bursts running now.
    std::vector<ParticleSystem*> Running() {
        std::vector<ParticleSystem*> out;
        if (SceneObject* root = scene.Find("Death Bursts"))
            for (ParticleSystem* p : root->GetComponentsInChildren<ParticleSystem>())
                if (p->isPlaying()) out.push_back(p);
        return out;
    }
    // Kills an enemy on `cell` and runs the first frame of its death.
    void Kill(NPC* npc) {
        npc->ChangeHP(-1000, DamageType::SPELL);
        Step();
    }
};

TEST_F(DeathBurstsTest, ADeathLeavesABurstWhereItStoodThatPausesWithTheGame) {
    NPC* npc = AddEnemy({5, 2});
    Kill(npc);
    std::vector<ParticleSystem*> running = Running();
    ASSERT_EQ(running.size(), 1u);
    ParticleSystem& burst = *running[0];
    EXPECT_NEAR(burst.sceneObject().position().x, 5, 1e-4);
    EXPECT_NEAR(burst.sceneObject().position().z, 2, 1e-4);
    EXPECT_FALSE(burst.unscaledTime);
    Step();
    ASSERT_GT(burst.particleCount(), 0u);
    const float age = burst.particles()[0].age;
    const glm::vec3 at = burst.particles()[0].position;
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(burst.particles()[0].age, age);
    EXPECT_EQ(burst.particles()[0].position, at);
    Time::SetTimeScale(1);
    Step(5);
    EXPECT_GT(burst.particles()[0].age, age);
}

TEST_F(DeathBurstsTest, TheKillThatWinsGetsTheBiggestBurstBeforeTheWinSound) {
    engine->soundController->playerWonClip = test::TestClip("won");
    level()->numberOfEnemies = 2;  // as the waves count them
    NPC* first = AddEnemy({5, 2});
    NPC* last = AddEnemy({6, 3});
    Kill(first);
    Step();
    ASSERT_EQ(Running().size(), 1u);
    const size_t small = Running()[0]->particleCount();
    Kill(last);
    Step();
    ParticleSystem* big = nullptr;
    for (ParticleSystem* p : Running())
        if (p->sceneObject().position().x > 5.5f) big = p;
    ASSERT_NE(big, nullptr);
    EXPECT_GT(big->particleCount(), 2 * small);
    EXPECT_GT(big->startLifetime, Running()[0]->startLifetime);
    EXPECT_EQ(audio().CountPlays("won"), 0);
    StepSeconds(1);
    EXPECT_EQ(audio().CountPlays("won"), 1);  // a second after the kill, as ever
}

TEST_F(DeathBurstsTest, ThePlayersBurstRunsOnThroughTheDeathsPause) {
    player().ChangeHP(-1000, DamageType::SPELL);
    Step();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    std::vector<ParticleSystem*> running = Running();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(running[0]->unscaledTime);
    Step(5);
    ASSERT_GT(running[0]->particleCount(), 0u);
    EXPECT_GT(running[0]->particles()[0].age, 0.0f);
}

TEST_F(DeathBurstsTest, AWaveOfDeathsReusesThePoolAndMakesNothingNew) {
    std::vector<NPC*> wave;
    for (int x = 0; x < 8; ++x)
        for (int y = 3; y < 6; ++y)
            if (x != 2) wave.push_back(AddEnemy({x, y}));
    // One at a time: each burst has ended before the next death, so the first one serves all.
    for (size_t i = 0; i < 4; ++i) {
        Kill(wave[i]);
        StepSeconds(1);
    }
    EXPECT_EQ(bursts().size(), static_cast<size_t>(DeathBursts::POOL_SIZE));
    // All the rest at once: the pool grows to the crowd, once.
    for (size_t i = 4; i < wave.size(); ++i) wave[i]->ChangeHP(-1000, DamageType::SPELL);
    Step();
    const size_t grown = bursts().size();
    EXPECT_EQ(grown, wave.size() - 4);
    StepSeconds(2.5);
    for (NPC* n : {AddEnemy({7, 1}), AddEnemy({6, 1})}) n->ChangeHP(-1000, DamageType::SPELL);
    Step();
    EXPECT_EQ(bursts().size(), grown);
    for (ParticleSystem* p : Running())
        EXPECT_GE(p->particles().capacity(), static_cast<size_t>(DeathBursts::MAX_MOTES));
}

}  // namespace
}  // namespace pm
