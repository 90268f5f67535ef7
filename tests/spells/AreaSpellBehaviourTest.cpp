// Burning ground: the tick schedule, who is hit, a newer cast over an older one, the fade of
// the ground and fire whose caster is gone.
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "spells/SpellFactory.h"
#include "support/ArenaFixture.h"

namespace pm {
namespace {

class AreaSpellBehaviourTest : public test::ArenaFixture {
protected:
    void SetUp() override {
        StartArena();
        wall().config.radius.constant = 0;  // one cell unless a test widens it
    }
    Spell& wall() { return slot(2); }

    // Seconds after `since` of every health change of `c`.
    static std::vector<float> Ticks(const test::Dummy& c, float since) {
        std::vector<float> out;
        for (float t : c.hpChangeTimes) out.push_back(t - since);
        return out;
    }
};

TEST_F(AreaSpellBehaviourTest, ACellTicksEveryIntervalWhileItBurns) {
    test::Dummy* foe = AddCharacter({5, 5}, false);
    float cast = Time::time();
    wall().Fire({5, 5});
    StepSeconds(3.2);
    std::vector<float> ticks = Ticks(*foe, cast);
    // 0.5 ... 2.5, and 3.0 when the tick falls due before the cell goes in that frame.
    ASSERT_GE(ticks.size(), 5u);
    ASSERT_LE(ticks.size(), 6u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.5f * (i + 1), DT / 2) << i;
    EXPECT_FLOAT_EQ(foe->hp, 100 - static_cast<float>(ticks.size()));  // 1 per tick
    EXPECT_TRUE(BurningCells().empty());
    EXPECT_FALSE(engine->combat.IsActiveAreaSpellAt({5, 5}, true));
}

TEST_F(AreaSpellBehaviourTest, OnlyTheCasterIsSpared) {
    wall().config.radius.constant = 1;
    test::Dummy* friendly = AddCharacter({3, 2}, true);
    test::Dummy* foe = AddCharacter({2, 3}, false);
    wall().Fire({2, 2});  // on the caster's own cell
    StepSeconds(0.6);
    EXPECT_EQ(player().hp, 100);
    EXPECT_FLOAT_EQ(friendly->hp, 99);
    EXPECT_FLOAT_EQ(foe->hp, 99);
    EXPECT_EQ(player().numberOfSuccessfulSpells(), 0);  // ticks are no landed shots
}

TEST_F(AreaSpellBehaviourTest, SteppingOnJustBeforeATickTakesIt) {
    test::Dummy* foe = AddCharacter({6, 6}, false);
    float cast = Time::time();
    wall().Fire({5, 5});
    StepSeconds(0.4);
    ASSERT_TRUE(foe->MoveTo({5, 5}));
    StepSeconds(0.15);
    EXPECT_EQ(Ticks(*foe, cast).size(), 1u);
    EXPECT_FLOAT_EQ(foe->hp, 99);
}

TEST_F(AreaSpellBehaviourTest, ANewerCastReplacesTheOlderAndRestartsTheTicks) {
    test::Dummy* foe = AddCharacter({5, 5}, false);
    wall().Fire({5, 5});
    Ref<AreaSpellBehaviour> older(BurningCells().at(0));
    StepSeconds(0.3);
    float second = Time::time();
    wall().Fire({5, 5});
    Step();
    EXPECT_FALSE(older);
    ASSERT_EQ(BurningCells().size(), 1u);
    StepSeconds(0.6);
    std::vector<float> ticks = Ticks(*foe, second);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], 0.5f, DT / 2);
}

TEST_F(AreaSpellBehaviourTest, TheGroundIsToldToFadeOnceWhenTheFlamesStop) {
    wall().Fire({5, 5});
    SceneObject& fire = BurningCells().at(0)->sceneObject();
    Animator* ground = fire.Find("Ground")->GetComponent<Animator>();
    MeshRenderer* glow = fire.Find("Ground")->GetComponent<MeshRenderer>();
    float alpha = glow->material()->color.a;
    // Flames emit for the burning time less their lifetime: 3 - 0.8 seconds.
    StepSeconds(2.1);
    EXPECT_EQ(ground->TriggerCount("HideGround"), 0);
    EXPECT_EQ(glow->material()->color.a, alpha);
    StepSeconds(0.2);
    EXPECT_EQ(ground->TriggerCount("HideGround"), 1);
    StepSeconds(0.6);
    EXPECT_EQ(ground->TriggerCount("HideGround"), 1);
    EXPECT_LT(glow->material()->color.a, alpha * 0.3f);
}

TEST_F(AreaSpellBehaviourTest, FireOfARemovedCasterSparesNobody) {
    test::Dummy* caster = AddCharacter({5, 5}, false);
    test::Dummy* ally = AddCharacter({5, 6}, false);
    std::shared_ptr<Spell> spell = SpellFactory::CreateSpell(SpellType::FIREWALL, caster);
    spell->Fire({5, 5});  // radius 1 around its own cell
    spell.reset();        // the burning cells alone keep the spell now
    StepSeconds(0.55);
    EXPECT_EQ(caster->hp, 100);
    EXPECT_FLOAT_EQ(ally->hp, 99);  // its own side burns too
    scene.Destroy(&caster->sceneObject());
    Step();
    ASSERT_TRUE(player().MoveTo({5, 5}));  // where the caster stood
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(player().hp, 99);
    EXPECT_FLOAT_EQ(ally->hp, 98);
    EXPECT_TRUE(engine->combat.IsActiveAreaSpellAt({5, 5}, true));  // still the enemies' fire
}

}  // namespace
}  // namespace pm
