// The sounds that come from a place in the arena carry the same way: an enemy, a bolt and a
// burning cell each get a fully positional source with the shared distances.
#include <gtest/gtest.h>

#include "characters/NPC.h"
#include "platform/audio/AudioSource.h"
#include "sound/WorldSound.h"
#include "spells/SpellFactory.h"
#include "support/ArenaFixture.h"

namespace pm {
namespace {

class WorldSoundTest : public test::ArenaFixture {
protected:
    void SetUp() override { StartArena(); }
};

TEST_F(WorldSoundTest, EnemiesBoltsAndBurningCellsShareTheDistances) {
    NPC* npc = engine->combat.AddNPC(NPCType::ENEMY1, false, {7, 7}, 1);
    ASSERT_NE(npc, nullptr);
    Step();  // its source comes with its start
    SpellFactory::CreateSpell(SpellType::FIREBOLT, &player())->Fire({1, 0});
    slot(2).Fire({5, 5});
    ASSERT_FALSE(Bolts().empty());
    ASSERT_FALSE(BurningCells().empty());
    struct Case {
        const char* what;
        const AudioSource* source;
        float volume;
        bool loop;
    } cases[] = {{"enemy", npc->audioSource.get(), 0.5f, false},
                 {"bolt", Bolts().back()->sceneObject().GetComponent<AudioSource>(), 0.5f, false},
                 {"burning cell", BurningCells().back()->sceneObject().GetComponent<AudioSource>(),
                  0.75f, true}};
    for (const Case& c : cases) {
        ASSERT_NE(c.source, nullptr) << c.what;
        EXPECT_EQ(c.source->minDistance, WorldSound::MIN_DISTANCE) << c.what;
        EXPECT_EQ(c.source->maxDistance, WorldSound::MAX_DISTANCE) << c.what;
        EXPECT_EQ(c.source->spatialBlend, 1) << c.what;
        EXPECT_EQ(c.source->volume, c.volume) << c.what;
        EXPECT_EQ(c.source->loop, c.loop) << c.what;
    }
    EXPECT_EQ(WorldSound::MIN_DISTANCE, 2);
    EXPECT_EQ(WorldSound::MAX_DISTANCE, 30);
}

}  // namespace
}  // namespace pm
