// Whole fights, headless: a bot player with auto-aim clears a level's waves and every kill is
// counted once; a player who does nothing is killed, and its death pauses the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "platform/ui/Text.h"
#include "spells/SpellBehaviour.h"
#include "support/FightBot.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

class FightFlowTest : public test::GameFixture {
protected:
    ~FightFlowTest() override { Time::SetTimeScale(1); }

    // A level of the packaged configuration at difficulty 0, the intro over.
    void StartLevel(int levelIndex, uint32_t seed) {
        Random::SetFixedSeed(seed);
        Build();
        engine->SetStartLevel(levelIndex, 0);
        Step();
        while (engine->camera.isIntro) Step();
    }
    Player& player() { return *engine->player; }

    // Takes note of enemies the level lists for the first time, and of those whose health
    // has run out since the last call; the number of those.
    int NoteSpawnsAndKills() {
        for (const Ref<NPC>& n : level()->npcs)
            if (n && std::find(spawned.begin(), spawned.end(), n) == spawned.end()) {
                spawned.push_back(n);
                dead.push_back(false);
            }
        int newly = 0;
        for (size_t i = 0; i < spawned.size(); ++i) {
            NPC* n = spawned[i].get();
            if (!dead[i] && (!n || n->hp <= 0)) {
                dead[i] = true;
                ++newly;
            }
        }
        return newly;
    }
    int DeadSoFar() const { return static_cast<int>(std::count(dead.begin(), dead.end(), true)); }

    // Scene positions of everything that moves on game time: NPCs and bolts.
    std::vector<glm::vec3> MovingThings() {
        std::vector<glm::vec3> out;
        for (const Ref<NPC>& n : level()->npcs)
            if (n) out.push_back(n->sceneObject().position());
        for (SpellBehaviour* b : engine->sceneObject().GetComponentsInChildren<SpellBehaviour>())
            out.push_back(b->sceneObject().position());
        return out;
    }

    std::vector<Ref<NPC>> spawned;
    std::vector<bool> dead;
};

// Level 1, and levels that bring in fire walls, freezing bolts and the toughest kinds.
class BotClearsLevel : public FightFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotClearsLevel, WithAutoAimAndEveryKillCountsOnce) {
    StartLevel(GetParam(), 11);
    test::FightBot bot(*engine);
    LevelSection* section = level();
    ASSERT_NE(section, nullptr);
    const int total = section->numberOfEnemies;
    ASSERT_GT(total, 0);
    const double limit = 180;  // seconds of game time; the bot needs well under half of it
    float lastDeathAt = -1;
    for (int frame = 0; frame < static_cast<int>(limit / DT); ++frame) {
        bot.Frame();
        Step();
        if (NoteSpawnsAndKills() > 0) lastDeathAt = Time::time();
        // The level's count follows the deaths frame by frame: none missed, none twice.
        ASSERT_EQ(section->numberOfEnemiesKilled, DeadSoFar()) << "at " << Time::time() << " s";
        ASSERT_GT(player().hp, 0) << "the bot died at " << Time::time() << " s";
        if (section->numberOfEnemiesKilled == total && section->finishTime > 0) break;
    }
    ASSERT_EQ(section->numberOfEnemiesKilled, total) << "in " << limit << " s";
    EXPECT_EQ(static_cast<int>(spawned.size()), total);  // each spawn listed once
    EXPECT_FALSE(scene.scheduler().IsRunning(engine->spawnRoutine));
    EXPECT_FLOAT_EQ(section->finishTime, lastDeathAt);
    EXPECT_EQ(engine->monsterCount->text,
              std::to_string(total) + "/" + std::to_string(total) + " MONSTERS");
    EXPECT_GT(player().hp, 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_GT(bot.shots, 0);
    EXPECT_GT(player().numberOfSuccessfulSpells(), 0);

    // Once their death animations are over the dead leave the list and the scene, and
    // bolts still flying at them change nothing.
    StepSeconds(2.5);
    EXPECT_TRUE(section->npcs.empty());
    for (const Ref<NPC>& n : spawned) EXPECT_FALSE(n);
    EXPECT_EQ(section->numberOfEnemiesKilled, total);
    EXPECT_FLOAT_EQ(section->finishTime, lastDeathAt);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotClearsLevel, ::testing::Values(1, 5, 9, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST_F(FightFlowTest, APassivePlayerIsKilledAndItsDeathPausesTheGameForTwoRealSeconds) {
    StartLevel(5, 3);  // eight enemies, fire walls among them
    Player& p = player();
    ASSERT_TRUE(StepUntil([&] { return p.hp <= 0; }, 180)) << "the enemies never won";
    const int pulsesBefore = fakes.haptics->pulses;
    const float diedAt = Time::unscaledTime();

    // The death animation's first frame stops game time.
    Step();
    ASSERT_EQ(Time::timeScale(), 0);
    const float frozenAt = Time::time();
    const std::vector<glm::vec3> frozen = MovingThings();
    const size_t npcs = level()->npcs.size();
    float height = p.sceneObject().position().y;
    while (!p.deathAnimationFinished && Time::unscaledTime() - diedAt < 4) {
        Step();
        ASSERT_EQ(Time::time(), frozenAt);
        ASSERT_EQ(Time::deltaTime(), 0);
        ASSERT_NEAR(Time::unscaledDeltaTime(), DT, 1e-6);
        // The player rises on real time while the world stands still.
        EXPECT_GT(p.sceneObject().position().y, height);
        height = p.sceneObject().position().y;
        if (!p.deathAnimationFinished) {
            ASSERT_EQ(fakes.haptics->pulses, pulsesBefore);
        }
    }
    ASSERT_TRUE(p.deathAnimationFinished);
    EXPECT_NEAR(Time::unscaledTime() - diedAt, p.deathAnimationLength, 1.5 * DT);
    // The death's pulse came with the last frame of the animation.
    EXPECT_GT(fakes.haptics->pulses, pulsesBefore);

    // Dead and paused it stays: OnDeath ran once, and nothing moves on.
    const int pulsesAtEnd = fakes.haptics->pulses;
    StepSeconds(2);
    EXPECT_EQ(fakes.haptics->pulses, pulsesAtEnd);
    EXPECT_TRUE(p.deathAnimationFinished);
    EXPECT_EQ(p.hp, 0);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Time::time(), frozenAt);
    EXPECT_EQ(level()->npcs.size(), npcs);
    EXPECT_EQ(MovingThings(), frozen);
}

}  // namespace
}  // namespace pm
