// How an NPC picks its spells, attacks, dodges and keeps its distance.
#include <gtest/gtest.h>

#include "spells/AreaSpellBehaviour.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

// Calls an NPC's decision methods directly and checks the choice each one makes. The enemy under
// test starts with every chance at zero, so the frames a test steps through do not set off these
// decisions on their own. A test then passes a chance of 0 or 1 as an argument, or sets one in the
// model, which takes luck out of the result. Interval tests move the last action's time into the
// past to make a decision due. Fixed builds a setting with v in first place and zeros in the
// others.
VariableConfigModel Fixed(float v) {
    return VariableConfigModel{v, 0, 0, 0};
}

class NPCDecisionTest : public test::CharacterFixture {
protected:
    // A calm enemy: decides nothing by itself until a test asks.
    NPC* Calm(GridPos cell) {
        NPC* npc = AddEnemy(cell, 1, true);
        // An appearing NPC holds back its decisions, so the flag is cleared to have it ready at
        // once.
        npc->isAppearing = false;
        npc->model.attackProbability = Fixed(0);
        npc->model.moveAroundProbability = 0;
        npc->model.moveAroundTargetProbability = 0;
        npc->model.moveTowardsProbability = 0;
        npc->model.moveAwayProbability = 0;
        npc->model.avoidSpellProbability = Fixed(0);
        npc->model.avoidAreaSpellProbability = Fixed(0);
        return npc;
    }
    // Swaps the model's weights, then has the NPC rebuild its own spell list and shares from them.
    // The model must be filled first, because CalculateSpells works from it.
    void Weights(NPC* npc, std::vector<std::pair<SpellType, float>> weights) {
        npc->model.spellWeights.clear();
        for (auto [kind, w] : weights) npc->model.spellWeights.push_back({"", kind, w});
        npc->CalculateSpells();
    }
};

TEST_F(NPCDecisionTest, SpellWeightsKeepTheirOrderAndTheThreeHeaviest) {
    StartIn(1);
    NPC* npc = Calm({5, 2});
    Weights(npc,
            {{SpellType::FIREBOLT, 2}, {SpellType::FREEZING_BOLT, 1}, {SpellType::FIREWALL, 1}});
    using W = std::vector<std::pair<SpellType, float>>;
    // The weights sum to 4, so the shares are 2/4, 1/4 and 1/4.
    EXPECT_EQ(npc->spellWeights, (W{{SpellType::FIREBOLT, 0.5f},
                                    {SpellType::FREEZING_BOLT, 0.25f},
                                    {SpellType::FIREWALL, 0.25f}}));
    // The draw is measured against running totals: 0.6 is past 0.5 but within 0.75, so the second
    // spell is picked. A draw equal to a total still belongs to the earlier spell.
    EXPECT_EQ(npc->PickSpell(0.6f), SpellType::FREEZING_BOLT);
    EXPECT_EQ(npc->PickSpell(0.5f), SpellType::FIREBOLT);

    Weights(npc, {{SpellType::FIREBOLT, 4},
                  {SpellType::FIREBOLT, 3},
                  {SpellType::FREEZING_BOLT, 2},
                  {SpellType::FIREWALL, 1}});
    // Of two entries of one kind the later counts: 3 / (3 + 2) = 0.6 and 2 / 5 = 0.4. FIREWALL,
    // the fourth heaviest entry, gets a share of 0.
    EXPECT_EQ(npc->spellWeights, (W{{SpellType::FIREBOLT, 0.6f},
                                    {SpellType::FREEZING_BOLT, 0.4f},
                                    {SpellType::FIREWALL, 0.0f}}));
    ASSERT_EQ(npc->spells.size(), 3u);
    EXPECT_NE(npc->GetSpell(SpellType::FIREWALL), nullptr);  // held, never picked
    // 0.61 lies just past the first share and 1.0 is the top end, where a spell with no share
    // could slip in.
    for (float d : {0.0f, 0.3f, 0.6f, 0.61f, 1.0f})
        EXPECT_NE(npc->PickSpell(d), SpellType::FIREWALL);

    Weights(npc, {{SpellType::FIREBOLT, 0}});  // weights summing to 0: nothing is ever picked
    EXPECT_FALSE(npc->PickSpell(0.5f));
}

TEST_F(NPCDecisionTest, AttackIntervalsAfterAFailedChanceAndWithoutATarget) {
    StartIn(1);
    NPC* npc = Calm({5, 2});
    npc->model.attackTimeInterval = Fixed(2);
    // Five seconds against an interval of two: the attack is due.
    npc->lastAttackTime = Time::time() - 5;
    npc->AIAttack(&player());  // chance 0 fails: a whole interval passes
    EXPECT_FLOAT_EQ(npc->lastAttackTime, Time::time());
    // With a certain chance, only the missing target can hold the attack back.
    npc->model.attackProbability = Fixed(1);
    npc->lastAttackTime = Time::time() - 5;
    float before = npc->lastAttackTime;
    npc->AIAttack(nullptr);  // no target: tries again next frame
    EXPECT_FLOAT_EQ(npc->lastAttackTime, before);
}

TEST_F(NPCDecisionTest, AnExactAimFiresStraightAtTheTarget) {
    StartIn(1);
    NPC* npc = Calm({6, 2});
    Weights(npc, {{SpellType::FIREBOLT, 1}});
    npc->model.attackProbability = Fixed(1);
    npc->model.shotAccuracy = Fixed(1);
    // Long enough ago for the attack to be due now.
    npc->lastAttackTime = Time::time() - 100;
    npc->AIAttack(&player());  // player on (2, 2)
    SpellBehaviour* bolt = nullptr;
    for (SpellBehaviour* b : scene.FindObjectsOfType<SpellBehaviour>())
        if (b->owner == npc) bolt = b;
    ASSERT_NE(bolt, nullptr);
    // From (6, 2) to (2, 2) the aim is straight down grid x, so the unit vector is (-1, 0).
    EXPECT_NEAR(bolt->vector.x, -1, 1e-4);
    EXPECT_NEAR(bolt->vector.y, 0, 1e-4);
}

TEST_F(NPCDecisionTest, SideStepKeepsTheDistanceWindow) {
    StartIn(1);
    player().MoveTo({2, 4});
    NPC* npc = Calm({2, 1});
    Step();
    // From (2, 1) the player is 3 away. Up to (2, 2) makes it 2, inside 2 ... 3; a step sideways
    // gives about 3.16 and down gives 4, both too far.
    for (int i = 0; i < 10; ++i) {  // only up qualifies, whatever the draw
        ASSERT_TRUE(npc->MoveAroundTarget(1, &player(), 2, 3));
        EXPECT_EQ(npc->position, (GridPos{2, 2}));
        // The step must end before the NPC is put back for the next round.
        StepUntil([&] { return !npc->isMoving(); }, 2);
        npc->MoveTo({2, 1});
        Step();
    }
    // The same step is still open, but a chance of 0 refuses it.
    EXPECT_FALSE(npc->MoveAroundTarget(0, &player(), 2, 3));
}

TEST_F(NPCDecisionTest, ApproachesWhenFarAndStaysInsideTheWindow) {
    StartIn(1);
    player().MoveTo({7, 2});
    NPC* npc = Calm({1, 2});
    Step();
    // Distance 6 is beyond 4, so the first chance, for approaching, applies. The second is for
    // backing away.
    EXPECT_TRUE(npc->MoveToTargetDistance(1, 0, &player(), 2, 4, 64));
    EXPECT_EQ(npc->position, (GridPos{2, 2}));
    StepUntil([&] { return !npc->isMoving(); }, 2);
    npc->MoveTo({4, 2});  // distance 3: inside 2 ... 4
    Step();
    // Both chances are certain, so only the window keeps it still.
    EXPECT_FALSE(npc->MoveToTargetDistance(1, 1, &player(), 2, 4, 64));
    npc->MoveTo({6, 2});  // distance 1: backs away
    Step();
    EXPECT_TRUE(npc->MoveToTargetDistance(0, 1, &player(), 2, 4, 64));
    EXPECT_LT(npc->position.x, 6);
}

TEST_F(NPCDecisionTest, DodgesABoltOnCourseAcrossItsPathAndIgnoresItsOwnSide) {
    StartIn(1);
    NPC* npc = Calm({5, 2});
    Step();
    // The player's bolt from (2, 2) along grid x, three cells away.
    Spell* fire = player().spellSlots[0].get();
    ASSERT_NE(fire, nullptr);
    fire->cooldown = 1;
    ASSERT_TRUE(engine->combat.Attack(fire, {2, 2}, {1, 0}, &player()));
    Step();
    EXPECT_TRUE(npc->AvoidSpell(1, 0));
    // Moving along x would leave it in the bolt's path.
    EXPECT_EQ(npc->position.x, 5);
    EXPECT_EQ(std::abs(npc->position.y - 2), 1);  // up or down along grid y

    // It stands in row 4, where the next bolt flies, so only its side can make it stay.
    NPC* friendOfBolt = Calm({6, 4});
    friendOfBolt->isFriend = true;  // the player's side: its own side's bolt is no threat
    player().MoveTo({2, 4});
    Step();
    fire->cooldown = 1;
    ASSERT_TRUE(engine->combat.Attack(fire, {2, 4}, {1, 0}, &player()));
    Step();
    EXPECT_FALSE(friendOfBolt->AvoidSpell(1, 0));
}

TEST_F(NPCDecisionTest, LeavesTheOtherSidesBurningGroundOnly) {
    StartIn(1);
    NPC* npc = Calm({5, 2});
    Step();
    // Lays fire on the NPC's own cell. The caster is the only difference between the two calls, so
    // it alone decides whether the NPC leaves.
    auto burn = [&](Character* caster) {
        SceneObject* o = scene.CreateObject("Firewall", &engine->sceneObject());
        auto* b = o->AddComponent<AreaSpellBehaviour>();
        b->SetOwner(caster);
        level()->CastAreaSpellAt(b, {5, 2});
    };
    NPC* ally = Calm({7, 5});
    burn(ally);  // its own side's fire: it stays
    EXPECT_FALSE(npc->AvoidSpell(0, 1));
    EXPECT_EQ(npc->position, (GridPos{5, 2}));
    burn(&player());
    Step();
    EXPECT_TRUE(npc->AvoidSpell(0, 1));
    EXPECT_NE(npc->position, (GridPos{5, 2}));
}

TEST_F(NPCDecisionTest, MoveDecisionsWaitOnlyAfterNotMoving) {
    StartIn(1);
    NPC* npc = Calm({5, 2});
    npc->model.moveTimeInterval = Fixed(1);
    npc->lastMoveTime = Time::time() - 2;
    npc->AIMove(nullptr, 8);  // wander chance 0: no move, so it waits
    EXPECT_FLOAT_EQ(npc->lastMoveTime, Time::time());
    // None of the one second interval has passed since the reset.
    EXPECT_FALSE(npc->CanMove());
    npc->model.moveAroundProbability = 1;
    npc->lastMoveTime = Time::time() - 2;
    float before = npc->lastMoveTime;
    npc->AIMove(nullptr, 8);
    EXPECT_TRUE(npc->isMoving());
    EXPECT_FLOAT_EQ(npc->lastMoveTime, before);  // it moved: it decides again at landing
}

}  // namespace
}  // namespace pm
