// The spell model: charge and recharge, the damage of a hit, the shot counters, the factory.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "spells/SpellFactory.h"
#include "spells/SpellFireBolt.h"
#include "spells/SpellFireWall.h"
#include "spells/SpellFreezingBolt.h"
#include "support/ArenaFixture.h"

namespace pm {
namespace {

class SpellTest : public test::ArenaFixture {
protected:
    void SetUp() override {
        StartArena();
        caster = AddCharacter({7, 7}, false);
        target = AddCharacter({8, 8}, true);
    }
    std::shared_ptr<Spell> Make(SpellType type) { return SpellFactory::CreateSpell(type, caster); }

    test::Dummy* caster = nullptr;
    test::Dummy* target = nullptr;
};

TEST_F(SpellTest, ThePlayerHoldsTheThreeKindsReadyToFire) {
    const SpellType kinds[] = {SpellType::FIREBOLT, SpellType::FREEZING_BOLT, SpellType::FIREWALL};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(player().spellSlots[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(slot(i).GetSpellType(), kinds[i]);
        EXPECT_EQ(slot(i).config.typeVal, kinds[i]);  // the record of its own kind
        // Despite its name, cooldown holds the charge: 0 just after a cast, 1 when ready to fire.
        EXPECT_EQ(slot(i).cooldown, 1.0f);
        EXPECT_EQ(slot(i).owner.get(), &player());
    }
    // The type values alone would also match on a plain spell, so the casts check that the factory
    // built the right class.
    EXPECT_NE(dynamic_cast<SpellFireBolt*>(&slot(0)), nullptr);
    EXPECT_NE(dynamic_cast<SpellFreezingBolt*>(&slot(1)), nullptr);
    EXPECT_NE(dynamic_cast<SpellFireWall*>(&slot(2)), nullptr);
    EXPECT_TRUE(engine->combat.Attack(&slot(0), {2, 2}, {1, 0}, &player()));
    EXPECT_EQ(slot(0).cooldown, 0.0f);
}

TEST_F(SpellTest, RechargeTimeFollowsTheCastersLevel) {
    // 2 shots per second plus 0.5 per level above the first.
    const struct {
        int characterLevel;
        float seconds;
    } cases[] = {{1, 0.5f}, {2, 0.4f}, {3, 1.0f / 3}};
    for (const auto& c : cases) {
        caster->characterLevel = c.characterLevel;
        std::shared_ptr<Spell> bolt = Make(SpellType::FIREBOLT);
        EXPECT_FLOAT_EQ(bolt->GetCooldownTime(), c.seconds) << c.characterLevel;
        bolt->cooldown = 0;
        // Half the recharge time gives half the charge: at level 2, 0.2 s at 2.5 shots per second
        // adds 0.5.
        bolt->RechargeTime(c.seconds / 2);
        EXPECT_FLOAT_EQ(bolt->cooldown, 0.5f) << c.characterLevel;
    }
}

TEST_F(SpellTest, ARechargeNeverPassesOne) {
    std::shared_ptr<Spell> bolt = Make(SpellType::FIREBOLT);
    bolt->cooldown = 0.99f;
    // At two shots per second this would add 10, so the result has to be capped. It must be
    // exactly 1, since callers such as FightBot compare the charge with 1 for equality.
    bolt->RechargeTime(5);
    EXPECT_EQ(bolt->cooldown, 1.0f);
    // A full spell stays full and leaves the shared random sequence alone, even with a spread.
    bolt->config.shootsPerSecond.maxRandomConstant = 1;
    Random::InitState(99);
    uint32_t expected = Random::NextUInt();
    // The same seed again makes the next draw equal to expected, but only if RechargeTime draws
    // nothing in between.
    Random::InitState(99);
    bolt->RechargeTime(0.1f);
    EXPECT_EQ(bolt->cooldown, 1.0f);
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST_F(SpellTest, ARateOfZeroNeverRecharges) {
    std::shared_ptr<Spell> bolt = Make(SpellType::FIREBOLT);
    // A rate of zero has no finite recharge time, so the charge must stay exactly 0 however long
    // the wait.
    bolt->config.shootsPerSecond = {};
    bolt->cooldown = 0;
    bolt->RechargeTime(100);
    EXPECT_EQ(bolt->cooldown, 0.0f);
}

TEST_F(SpellTest, ThePlayerRechargesOnGameTimeOnly) {
    ASSERT_TRUE(engine->combat.Attack(&slot(0), {2, 2}, {1, 0}, &player()));
    StepSeconds(0.25);
    // A quarter second at two shots per second is half a charge; the tolerance leaves room for
    // stepping in frames.
    EXPECT_NEAR(slot(0).cooldown, 0.5f, 0.05f);
    EXPECT_EQ(slot(1).cooldown, 1.0f);  // untouched slots stay full
    Time::SetTimeScale(0);
    float paused = slot(0).cooldown;
    StepSeconds(1);
    EXPECT_EQ(slot(0).cooldown, paused);
    Time::SetTimeScale(1);
    // 0.3 s adds about 0.6 to the half charge, enough to reach the cap.
    StepSeconds(0.3);
    EXPECT_EQ(slot(0).cooldown, 1.0f);
}

TEST_F(SpellTest, BoltDamageDoesNotGrowWithTheCastersLevel) {
    for (int level : {1, 4}) {
        caster->characterLevel = level;
        // Health is reset for each level because hits add up; otherwise the second pass would end
        // at 80.
        target->hp = 100;
        Make(SpellType::FIREBOLT)->OnHit(target);
        EXPECT_FLOAT_EQ(target->hp, 90) << level;
    }
}

TEST_F(SpellTest, ABurningGroundTickIsAShareOfTheDamage) {
    // 12 / 3 s x 0.5 s x 0.5
    Make(SpellType::FIREWALL)->OnHit(target);
    EXPECT_FLOAT_EQ(target->hp, 99);
}

TEST_F(SpellTest, TheMultiplierIsTheShareTheTargetCouldTake) {
    const struct {
        float hp;
        float left;
        float multiplier;
    } cases[] = {{4, 0, 0.4f}, {0, 0, 0}, {10, 0, 1}, {50, 40, 1}};
    for (const auto& c : cases) {
        target->hp = c.hp;
        // Cleared so that entry 0 belongs to this case's hit.
        caster->spellHits.clear();
        Make(SpellType::FIREBOLT)->OnHit(target);
        EXPECT_FLOAT_EQ(target->hp, c.left) << c.hp;
        ASSERT_EQ(caster->spellHits.size(), 1u) << c.hp;
        EXPECT_FLOAT_EQ(caster->spellHits[0].damageMultiplier, c.multiplier) << c.hp;
        EXPECT_EQ(caster->spellHits[0].target, target);
    }
}

TEST_F(SpellTest, BoltHitsCountAsLandedShotsAndTicksDoNot) {
    std::shared_ptr<Spell> bolt = Make(SpellType::FIREBOLT);
    std::shared_ptr<Spell> ice = Make(SpellType::FREEZING_BOLT);
    std::shared_ptr<Spell> wall = Make(SpellType::FIREWALL);
    // OnHit is called without a cast, which shows that landed and fired shots are counted
    // separately.
    bolt->OnHit(target);
    ice->OnHit(target);
    wall->OnHit(target);
    EXPECT_EQ(caster->numberOfSuccessfulSpells(), 2);
    EXPECT_EQ(caster->numberOfFiredSpells(), 0);
    // Every cast counts once, the fire wall too, however many cells it burns.
    bolt->Fire({1, 0});
    ice->Fire({1, 0});
    // Bolts are given a direction, the fire wall a cell.
    wall->Fire({5, 5});
    EXPECT_EQ(caster->numberOfFiredSpells(), 3);
    EXPECT_GT(BurningCells().size(), 1u);
}

TEST_F(SpellTest, APlainSpellOnlyEmptiesItsChargeAndCountsTheShot) {
    std::shared_ptr<Spell> plain = Make(SpellType::NO_SPELL);
    EXPECT_EQ(plain->GetSpellType(), SpellType::NO_SPELL);
    EXPECT_TRUE(plain->CanFire({1000, -1000}));
    // An unchanged child count shows that the cast put no new object directly under the engine's.
    size_t children = engine->sceneObject().childCount();
    plain->Fire({1, 0});
    EXPECT_EQ(plain->cooldown, 0.0f);
    EXPECT_EQ(caster->numberOfFiredSpells(), 1);
    EXPECT_EQ(engine->sceneObject().childCount(), children);
    plain->OnHit(target);  // the plain spell's hit does nothing
    EXPECT_EQ(target->hp, 100);
}

TEST_F(SpellTest, AHitOnceTheCasterIsGoneStillDamagesAndTouchesNoCounters) {
    std::shared_ptr<Spell> bolt = Make(SpellType::FIREBOLT);
    // The shared pointer keeps the bolt alive after its caster; from here on the raw caster
    // pointer must not be used.
    scene.Destroy(&caster->sceneObject());
    Step();
    EXPECT_FALSE(bolt->owner);
    bolt->OnHit(target);
    EXPECT_FLOAT_EQ(target->hp, 90);
    EXPECT_FLOAT_EQ(bolt->GetCooldownTime(), 0.5f);  // read at the first level
}

TEST_F(SpellTest, IncreasePlayerSkillHandsTheHitToTheCastersOwnSpellHit) {
    std::shared_ptr<Spell> spell = Make(SpellType::FIREBOLT);
    // A multiplier above 1 shows that the value is handed on as given, with no cap on the way.
    spell->IncreasePlayerSkill(target, 2.5f);
    ASSERT_EQ(caster->spellHits.size(), 1u);
    EXPECT_EQ(caster->spellHits[0].spell, spell.get());
    EXPECT_EQ(caster->spellHits[0].target, target);
    EXPECT_EQ(caster->spellHits[0].damageMultiplier, 2.5f);
    EXPECT_TRUE(target->spellHits.empty());
    EXPECT_EQ(target->hp, target->maxHp);  // the hit itself does no damage
}

}  // namespace
}  // namespace pm
