// Enemy waves of a level section: the mixed order, the spawn timing, the kill counter and
// the level time, and creating NPCs on cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level/LevelSection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

LevelEnemyConfigModel Entry(NPCType type, int count) {
    LevelEnemyConfigModel e;
    e.typeVal = type;
    e.count = count;
    return e;
}

TEST(LevelSectionMixTest, EachEnemyGoesBeforeOneAlreadyThereNeverAtTheEnd) {
    using enum NPCType;
    std::set<std::vector<NPCType>> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        EXPECT_EQ(LevelSection::MixEnemies({Entry(ENEMY1, 1), Entry(ENEMY2, 1)}),
                  (std::vector<NPCType>{ENEMY2, ENEMY1}));
        std::vector<NPCType> five = LevelSection::MixEnemies({Entry(ENEMY1, 2), Entry(ENEMY3, 3)});
        ASSERT_EQ(five.size(), 5u);
        EXPECT_EQ(five.back(), ENEMY1);
        EXPECT_EQ(std::count(five.begin(), five.end(), ENEMY1), 2);
        seen.insert(
            LevelSection::MixEnemies({Entry(ENEMY1, 1), Entry(ENEMY2, 1), Entry(ENEMY3, 1)}));
    }
    // The third goes before the first or before the second, with both chances.
    EXPECT_EQ(seen,
              (std::set<std::vector<NPCType>>{{ENEMY3, ENEMY2, ENEMY1}, {ENEMY2, ENEMY3, ENEMY1}}));
    EXPECT_TRUE(LevelSection::MixEnemies({Entry(ENEMY1, 0), Entry(ENEMY2, -3)}).empty());
    EXPECT_EQ(LevelSection::MixEnemies({Entry(ENEMY4, 0), Entry(ENEMY2, 1)}),
              (std::vector<NPCType>{ENEMY2}));
}

class LevelSectionSpawnTest : public test::CharacterFixture {
protected:
    // Starts the waves on the engine, as the end of the intro does.
    void StartWaves(float interval, std::vector<LevelEnemyConfigModel> enemies, int lvl = 1) {
        wavesStart = Time::time();
        engine->spawnRoutine = engine->StartRoutine(level()->SpawnEnemies(interval, enemies, lvl));
    }
    // Steps until one more NPC has been spawned (it is new in the list); its spawn time, or
    // a negative value when none came within `seconds`.
    float NextSpawn(double seconds) {
        auto fresh = [&]() -> NPC* {
            for (const Ref<NPC>& n : level()->npcs)
                if (n && std::find(spawned.begin(), spawned.end(), n) == spawned.end())
                    return n.get();
            return nullptr;
        };
        if (!StepUntil([&] { return fresh() != nullptr; }, seconds)) return -1;
        spawned.push_back(fresh());
        return Time::time() - wavesStart;
    }
    std::string Counter() { return engine->monsterCount->text; }

    float wavesStart = 0;
    std::vector<Ref<NPC>> spawned;
};

TEST_F(LevelSectionSpawnTest, FirstAfterTwoSecondsThenEachAfterTheInterval) {
    StartIn(1);
    StartWaves(10, {Entry(NPCType::ENEMY1, 2), Entry(NPCType::ENEMY2, 1)}, 2);
    EXPECT_EQ(level()->numberOfEnemies, 3);  // at the start, before any spawn
    EXPECT_EQ(Counter(), "0/3 MONSTERS");
    EXPECT_NEAR(NextSpawn(5), 2, DT);
    EXPECT_FLOAT_EQ(level()->startTime, wavesStart + 2);  // the first spawn, not the start
    NPC* first = spawned[0].get();
    EXPECT_TRUE(first->isAppearing);
    EXPECT_EQ(first->characterLevel, 2);
    EXPECT_NEAR(NextSpawn(15), 12, DT);
    EXPECT_NEAR(NextSpawn(15), 22, DT);
    EXPECT_EQ(spawned[2]->type(), NPCType::ENEMY1);  // the first type put in comes last
    StepSeconds(20);
    EXPECT_EQ(level()->npcs.size(), 3u);
    EXPECT_FALSE(scene.scheduler().IsRunning(engine->spawnRoutine));
}

TEST_F(LevelSectionSpawnTest, WhenAllSpawnedAreDeadTheNextComesAtTheNextCheck) {
    StartIn(1);
    StartWaves(10, {Entry(NPCType::ENEMY1, 3)});
    ASSERT_NEAR(NextSpawn(5), 2, DT);
    StepSeconds(2);
    const float killedAt = Time::time() - wavesStart;
    spawned[0]->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(Counter(), "1/3 MONSTERS");
    float next = NextSpawn(15);
    EXPECT_GT(next, killedAt);
    EXPECT_LE(next, killedAt + 1 + DT);  // not at 12 s
    // One of two alive: the interval holds again.
    EXPECT_NEAR(NextSpawn(15), next + 10, DT);
}

TEST_F(LevelSectionSpawnTest, LastKillFixesTheFinishTimeAndTheLevelTime) {
    StartIn(1);
    StartWaves(1, {Entry(NPCType::ENEMY1, 2)});
    ASSERT_GT(NextSpawn(5), 0);
    ASSERT_GT(NextSpawn(5), 0);
    StepSeconds(1.5);
    EXPECT_NEAR(level()->GetLevelTime(), Time::time() - level()->startTime, 1e-4);
    spawned[0]->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(level()->finishTime, 0.0f);
    StepSeconds(0.5);
    spawned[1]->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(Counter(), "2/2 MONSTERS");
    EXPECT_FLOAT_EQ(level()->finishTime, Time::time());
    const float levelTime = level()->GetLevelTime();
    EXPECT_NEAR(levelTime, 1 + 1.5 + 0.5, 2 * DT);
    StepSeconds(3);
    EXPECT_EQ(level()->GetLevelTime(), levelTime);
}

TEST_F(LevelSectionSpawnTest, WithNoIntervalAllAfterTheFirstComeInTheSameFrame) {
    StartIn(1);
    StartWaves(0, {Entry(NPCType::ENEMY1, 4)});
    ASSERT_TRUE(StepUntil([&] { return !level()->npcs.empty(); }, 5));
    EXPECT_NEAR(Time::time() - wavesStart, 2, DT);
    EXPECT_EQ(level()->npcs.size(), 4u);
}

TEST_F(LevelSectionSpawnTest, WithNoEmptyCellTheEnemyWaitsForOneAndTheLevelCanStillEnd) {
    StartIn(2);  // 2 x 2 cells, the player on one of them
    StartWaves(1, {Entry(NPCType::ENEMY1, 5)});
    for (int i = 0; i < 3; ++i) ASSERT_GT(NextSpawn(5), 0);
    EXPECT_EQ(NextSpawn(3), -1.0f);  // the grid is full
    EXPECT_EQ(level()->npcs.size(), 3u);
    // A kill frees a cell only once the dead one is removed, 2 s later.
    spawned[0]->ChangeHP(-1000, DamageType::SPELL);
    const float killedAt = Time::time() - wavesStart;
    float fourth = NextSpawn(5);
    ASSERT_GT(fourth, killedAt + 2);
    EXPECT_LE(fourth, killedAt + 2 + 0.1 + 2 * DT);  // at the next check after that
    // All spawned dead: the gate is open, but the last one still needs a cell.
    for (const Ref<NPC>& n : spawned)
        if (n && n->hp > 0) n->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(Counter(), "4/5 MONSTERS");
    float fifth = NextSpawn(3);
    ASSERT_GT(fifth, 0);
    EXPECT_NEAR(fifth - fourth, 2 + 0.1, 0.1 + 2 * DT);
    spawned.back()->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(Counter(), "5/5 MONSTERS");
    EXPECT_NE(level()->finishTime, 0.0f);
}

TEST_F(LevelSectionSpawnTest, AddNPCOnACellThatCannotBeEnteredLeavesNothingBehind) {
    StartIn(1);
    const size_t before = scene.FindObjectsOfType<NPC>().size();
    const GridPos playerCell = player().position;
    EXPECT_EQ(level()->AddNPC(NPCType::ENEMY1, false, playerCell, 1, std::nullopt, true), nullptr);
    EXPECT_EQ(level()->AddNPC(NPCType::ENEMY1, false, {-1, 0}, 1, std::nullopt, true), nullptr);
    EXPECT_TRUE(level()->npcs.empty());
    Step();
    EXPECT_EQ(scene.FindObjectsOfType<NPC>().size(), before);
    EXPECT_EQ(engine->worldOverlayCanvas->sceneObject().childCount(), 0u);  // no stray bar
    EXPECT_EQ(level()->area->MapObjectAt(playerCell), &player());
}

TEST_F(LevelSectionSpawnTest, LoadingALevelOrLosingItStopsTheWaves) {
    StartIn(1);
    StartWaves(1, {Entry(NPCType::ENEMY1, 5)});
    ASSERT_GT(NextSpawn(5), 0);
    const RoutineHandle waves = engine->spawnRoutine;
    engine->LoadLevelSection(1, 0);
    EXPECT_FALSE(scene.scheduler().IsRunning(waves));
    StepSeconds(5);
    EXPECT_TRUE(level()->npcs.empty());  // the new level's own waves hold no enemies
    EXPECT_EQ(level()->numberOfEnemies, 0);
    // A level destroyed under a waiting routine is noticed, not touched.
    StartWaves(1, {Entry(NPCType::ENEMY1, 5)});
    scene.Destroy(&level()->sceneObject());
    StepSeconds(5);
    EXPECT_EQ(scene.FindObjectsOfType<NPC>().size(), 0u);
}

}  // namespace
}  // namespace pm
