// The three kinds: where a bolt starts and how it flies, the fire wall's reach and disc, and
// the freezing bolt's tint and slow.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "spells/PositionalSpell.h"
#include "spells/SpellFactory.h"
#include "support/ArenaFixture.h"

namespace pm {
namespace {

// These tests cast through the player's three spell slots in a running arena, then read the result
// from the live objects that `Bolts()` and `BurningCells()` return. The player begins on cell (2,
// 2) unless moved. Tests that cast several times destroy what they made and step once before the
// next case, so each case sees only its own objects. The freezing hit tests call `OnHit` directly,
// so neither flight nor contact plays a part in them.
class SpellKindsTest : public test::ArenaFixture {
protected:
    void SetUp() override { StartArena(); }

    // The burning cells of the engine, in creation order.
    std::vector<GridPos> Burning() {
        // Creation order is kept because the disc test compares whole vectors, so a change in the
        // order of spawning fails it too.
        std::vector<GridPos> out;
        for (AreaSpellBehaviour* b : BurningCells()) out.push_back(b->cell());
        return out;
    }
};

TEST_F(SpellKindsTest, ABoltStartsOneCellAheadAndFliesAlongItsVector) {
    ASSERT_TRUE(player().MoveTo({3, 4}));
    // The vector's length must not matter: (0, 5) becomes (0, 1), so the bolt starts at z = 4 + 1
    // = 5 rather than 9, and its speed stays 20.
    slot(0).Fire({0, 5});
    std::vector<SpellBehaviour*> bolts = Bolts();
    ASSERT_EQ(bolts.size(), 1u);
    SceneObject& bolt = bolts[0]->sceneObject();
    EXPECT_EQ(bolt.name(), "Firebolt");
    EXPECT_EQ(bolt.parent(), &engine->sceneObject());
    glm::vec3 p = bolt.position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_EQ(bolts[0]->vector, glm::vec2(0, 1));
    EXPECT_EQ(bolts[0]->speed, 20);
    Step();
    glm::vec3 q = bolt.position();
    EXPECT_NEAR(q.z - p.z, 20 * DT, 1e-4);
    EXPECT_NEAR(q.x, 3, 1e-5);
    EXPECT_NEAR(q.y, 0.5f, 1e-5);
}

TEST_F(SpellKindsTest, ABoltFacesWhereItFlies) {
    const struct {
        glm::vec2 vector;
        glm::vec3 forward;
    } cases[] = {
        {{3, 0}, {1, 0, 0}}, {{0, -1}, {0, 0, -1}}, {{0, 2}, {0, 0, 1}}, {{-1, 0}, {-1, 0, 0}}};
    for (const auto& c : cases) {
        slot(1).Fire(c.vector);
        SpellBehaviour* bolt = Bolts().back();
        glm::vec3 f = bolt->sceneObject().forward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-5) << c.vector.x << "," << c.vector.y;
        EXPECT_NEAR(f.z, c.forward.z, 1e-5) << c.vector.x << "," << c.vector.y;
        scene.Destroy(&bolt->sceneObject());
        Step();
    }
}

TEST_F(SpellKindsTest, ABoltThatMeetsNothingIsGoneAfterTenSeconds) {
    slot(0).Fire({0, 1});
    Ref<SpellBehaviour> bolt(Bolts().at(0));
    // Held still over the arena: flying on, it would end at the arena's edge long before.
    bolt->ChangeTemporarySpeed(0);
    // The two waits bracket the limit: still there at 9.9 s, gone by 10.1 s.
    StepSeconds(9.9, 0.1);
    EXPECT_TRUE(bolt);
    StepSeconds(0.2, 0.1);
    EXPECT_FALSE(bolt);
}

TEST_F(SpellKindsTest, RoundingGoesHalfToEven) {
    const struct {
        float value;
        int rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                 {0.4f, 0}, {5.9f, 6}, {5.2f, 5},  {1.5f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(PositionalSpell::RoundHalfToEven(c.value), c.rounded) << c.value;
}

TEST_F(SpellKindsTest, TheFireWallReachesWhatLiesWithinItsDistance) {
    // Owner on (2, 2); (5.2, 5.9) is cell (5, 6), 5 cells away.
    const struct {
        float maxDistance;
        bool canFire;
    } cases[] = {{5, true}, {4.9f, false}};
    // The reach is measured between cells and includes its limit: (5 - 2, 6 - 2) = (3, 4) is
    // exactly 5 long. Unrounded, the target would lie about 5.04 away and the first case would
    // fail.
    for (const auto& c : cases) {
        slot(2).config.maxDistance.constant = c.maxDistance;
        EXPECT_EQ(slot(2).CanFire({5.2f, 5.9f}), c.canFire) << c.maxDistance;
    }
    slot(2).config.maxDistance.constant = 100;
    EXPECT_TRUE(slot(2).CanFire({-40, 30}));  // outside the grid: only the reach counts
}

// The radius is rounded half to even as well: 1.5 and 2.5 both become 2, a disc of 1 + 3 + 5 + 3 +
// 1 = 13 cells, and 0.4 becomes 0, the centre alone. A negative radius burns nothing. A centre off
// the grid still burns the part of its disc that lies inside. The listed cells run row by row, x
// rising within each y.
TEST_F(SpellKindsTest, TheFireWallBurnsADiscOfCellsInsideTheGrid) {
    const struct {
        float radius;
        glm::vec2 at;
        std::vector<GridPos> cells;  // empty: just count
        size_t count;
    } cases[] = {
        {1, {5, 5}, {{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}, 5},
        {1, {0, 0}, {{0, 0}, {1, 0}, {0, 1}}, 3},
        {1.5f, {5, 5}, {}, 13},
        {2.5f, {5, 5}, {}, 13},
        {0.4f, {4.6f, 5.4f}, {{5, 5}}, 1},
        {-1, {5, 5}, {}, 0},
        {1, {-1, 5}, {{0, 5}}, 1},
    };
    for (const auto& c : cases) {
        slot(2).config.radius.constant = c.radius;
        slot(2).Fire(c.at);
        std::vector<GridPos> burning = Burning();
        EXPECT_EQ(burning.size(), c.count) << c.radius << " at " << c.at.x << "," << c.at.y;
        if (!c.cells.empty()) {
            EXPECT_EQ(burning, c.cells) << c.radius;
        }
        for (AreaSpellBehaviour* b : BurningCells()) {
            SceneObject& o = b->sceneObject();
            EXPECT_EQ(o.name(), "Firewall");
            // A cell's y is the world's z; the flames' object sits at height 2.
            EXPECT_EQ(o.position(), glm::vec3(b->cell().x, 2, b->cell().y));
            // Only the centre carries the burning sound.
            bool centre = b->cell() == PositionalSpell::RoundToCell(c.at);
            AudioSource* source = o.GetComponent<AudioSource>();
            ASSERT_NE(source, nullptr);
            // Each cell has a looping source, and only the clip differs. For the centre at (-1, 5)
            // no burning cell matches, so none has a clip.
            EXPECT_EQ(source->clip != nullptr, centre);
            EXPECT_TRUE(source->loop);
            scene.Destroy(&o);
        }
        Step();
    }
}

TEST_F(SpellKindsTest, OnlyTheCentreCellPlaysTheBurningSound) {
    slot(2).Fire({5, 5});
    Step();
    EXPECT_EQ(sounds().RunningLoops(), std::vector<std::string>{"Sounds/Area Burn"});
    for (AreaSpellBehaviour* b : BurningCells()) scene.Destroy(&b->sceneObject());
    // The first wall's loop must be gone before the second cast, or the silence check would hear
    // it.
    Step();
    slot(2).Fire({-1, 5});  // no centre inside the grid: silence
    Step();
    EXPECT_TRUE(sounds().RunningLoops().empty());
}

TEST_F(SpellKindsTest, AFreezingHitDamagesTintsAndSlowsForItsDuration) {
    test::Dummy* target = AddCharacter({6, 6}, false, 30);
    MeshRenderer* mesh = target->sceneObject().GetComponent<MeshRenderer>();
    slot(1).OnHit(target);
    EXPECT_FLOAT_EQ(target->hp, 20);
    EXPECT_EQ(mesh->material()->color, glm::vec4(0.5f, 0.5f, 1, 1));
    EXPECT_TRUE(target->IsActiveEffect(CharacterEffectType::SLOW));
    ASSERT_TRUE(target->activeEffect);
    EXPECT_NEAR(target->activeEffect->endTime, Time::time() + 3, 1e-4);
    EXPECT_TRUE(target->activeEffect->effectObject);
    // Frost marks the target's cell for as long as the slow lasts.
    SceneObject* slow = target->activeEffect->effectObject.get();
    ASSERT_NE(slow, nullptr);
    Ref<SceneObject> frost = slow->Find("Frozen Ground");
    EXPECT_TRUE(frost);
    // The slow lasts 3 s: 2.9 s is just before its end, 3.1 s just after, when the tint must be
    // back to white.
    StepSeconds(2.9);
    EXPECT_TRUE(target->IsActiveEffect(CharacterEffectType::SLOW));
    StepSeconds(0.2);
    EXPECT_EQ(mesh->material()->color, glm::vec4(1));
    EXPECT_FALSE(target->IsActiveEffect(CharacterEffectType::SLOW));
}

// The hit takes 10 from 5 health, which stops at 0 rather than going negative, and the slow is
// still applied to the dead target.
TEST_F(SpellKindsTest, AFreezingHitSlowsEvenTheTargetItKilled) {
    test::Dummy* target = AddCharacter({6, 6}, false, 5);
    slot(1).OnHit(target);
    EXPECT_EQ(target->hp, 0);
    EXPECT_TRUE(target->IsActiveEffect(CharacterEffectType::SLOW));
}

}  // namespace
}  // namespace pm
