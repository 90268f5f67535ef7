// Combat through the hub: the player's attack with its feedback and auto-aim, Attack, and
// the level queries passed through.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "spells/SpellFactory.h"
#include "support/ArenaFixture.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

// Drives attacks through the hub and reads the outcome from bolts, burning cells, cooldowns,
// recorded sounds, haptic pulses and the inline message. PlayerAttack is the path that answers a
// refusal with feedback and applies auto-aim; Attack is the bare cast that NPCs share. CombatTest
// starts an arena before each test, so player and spell slots are ready to use.
// CombatWithoutLevelTest shares the fixture but loads no level, to check what the same calls
// return then.
constexpr const char* ERROR_CLIP = "Sounds/UI/error";

// Says yes to everything and counts how often it was asked.
class CountingSpell : public Spell {
public:
    using Spell::Spell;
    // Tells a refusal made before the spell was asked (still 0) from one made by the spell itself.
    int canFireCalls = 0;
    bool CanFire(glm::vec2) override {
        ++canFireCalls;
        return true;
    }
};

class CombatTest : public test::ArenaFixture {
protected:
    void SetUp() override { StartArena(); }
    std::string InlineText() { return engine->guiController->inlineAlertText->text; }
    void ActivateAim() {
        // The power-up runs until its finish time, so a time 10 ahead keeps it active for the few
        // frames a test takes.
        engine->inventory.powerUpFinishTime[PowerUpType::AIM] = Time::time() + 10;
    }
};

TEST_F(CombatTest, AttackFiresOnlyAFullyChargedSpell) {
    auto spell = std::make_shared<CountingSpell>(&player());
    // Just short of the full charge of 1, so rounding up or a loose comparison would show as a
    // shot.
    spell->cooldown = 0.999f;
    EXPECT_FALSE(engine->combat.Attack(spell.get(), {2, 2}, {1, 0}, &player()));
    // The charge is checked first: an uncharged spell is not even asked whether it can fire.
    EXPECT_EQ(spell->canFireCalls, 0);
    EXPECT_EQ(spell->cooldown, 0.999f);
    spell->cooldown = 1;
    EXPECT_TRUE(engine->combat.Attack(spell.get(), {2, 2}, {1, 0}, &player()));
    EXPECT_EQ(spell->canFireCalls, 1);
    // Firing empties the charge to 0, and the counter below goes up once, for the shot and not for
    // the refusal.
    EXPECT_EQ(spell->cooldown, 0);
    EXPECT_EQ(player().numberOfFiredSpells(), 1);
}

// The vector is a direction for the bolt in slot 0 but a target cell for the fire wall in slot 2.
// The first two rows fail on charge and show no text; the third is charged, but cell (9, 9) is 7
// cells away on both axes from the player at (2, 2).
TEST_F(CombatTest, ARefusedPlayerCastIsAnsweredAndChangesNothing) {
    const struct {
        int slot;
        float cooldown;
        glm::vec2 vector;
        std::string message;
    } cases[] = {{0, 0.5f, {1, 0}, ""}, {2, 0.5f, {3, 3}, ""}, {2, 1, {9, 9}, "TOO FAR AWAY"}};
    for (const auto& c : cases) {
        // Message, sounds and pulses are reset for each row, or the counts below would include the
        // previous refusal.
        engine->guiController->inlineAlertText->text = "";
        sounds().ClearRecords();
        fakes.haptics->pulses = 0;
        slot(c.slot).cooldown = c.cooldown;
        engine->combat.PlayerAttack(&slot(c.slot), c.vector);
        EXPECT_EQ(slot(c.slot).cooldown, c.cooldown) << c.slot;
        EXPECT_TRUE(Bolts().empty() && BurningCells().empty()) << c.slot;
        EXPECT_EQ(sounds().CountPlays(ERROR_CLIP), 1) << c.slot;
        // At least one, since the panel shake may add pulses of its own.
        EXPECT_GE(fakes.haptics->pulses, 1) << c.slot;
        EXPECT_EQ(InlineText(), c.message) << c.slot;
    }
    EXPECT_EQ(player().numberOfFiredSpells(), 0);
}

TEST_F(CombatTest, ADeadPlayerCannotAttack) {
    player().hp = 0;
    engine->combat.PlayerAttack(&slot(0), {1, 0});
    EXPECT_EQ(slot(0).cooldown, 1);
    EXPECT_TRUE(Bolts().empty());
    EXPECT_EQ(sounds().CountPlays(ERROR_CLIP), 1);
    EXPECT_EQ(fakes.haptics->pulses, 1);  // no panel shake
}

TEST_F(CombatTest, AnNPCsRefusedCastIsSilent) {
    test::Dummy* enemy = AddCharacter({8, 8}, false);
    std::shared_ptr<Spell> wall = SpellFactory::CreateSpell(SpellType::FIREWALL, enemy);
    // From (8, 8) the cell (0, 0) is out of reach, while (5, 5) below is accepted from the same
    // spot. That second cast also shows the refusal left the charge unspent.
    EXPECT_FALSE(engine->combat.Attack(wall.get(), {8, 8}, {0, 0}, enemy));
    EXPECT_EQ(sounds().CountPlays(ERROR_CLIP), 0);
    EXPECT_EQ(fakes.haptics->pulses, 0);
    EXPECT_EQ(InlineText(), "");
    EXPECT_TRUE(engine->combat.Attack(wall.get(), {8, 8}, {5, 5}, enemy));
}

TEST_F(CombatTest, AFailedTapExplainsHowToCast) {
    engine->combat.PositionalAttackFailed();
    EXPECT_EQ(InlineText(), "TAP SPELL & ENEMY\nAT THE SAME TIME");
}

// ---------------------------------------------------------------- auto-aim

TEST_F(CombatTest, AutoAimTurnsABoltTowardTheVisibleFoeWithinTheSpread) {
    // Straight up from the player at (2, 2), at right angles to the swipe, so an unaimed bolt
    // could not pass for an aimed one.
    AddCharacter({2, 8}, false);
    ActivateAim();
    Random::InitState(5);
    // Draws the value the attack will draw and turns it into the same angle, up to half of
    // AIM_RANDOM_ANGLE either way. The seed is then set again so the attack gets that value; this
    // holds only while the spread is its first draw.
    float a = glm::radians((Random::Value() - 0.5f) * PowerUp::AIM_RANDOM_ANGLE);
    Random::InitState(5);
    engine->combat.PlayerAttack(&slot(0), {1, 0});
    ASSERT_EQ(Bolts().size(), 1u);
    glm::vec2 expected(-std::sin(a), std::cos(a));  // (0, 6) turned by a, unit length
    EXPECT_NEAR(Bolts()[0]->vector.x, expected.x, 1e-5);
    EXPECT_NEAR(Bolts()[0]->vector.y, expected.y, 1e-5);
    EXPECT_LE(std::fabs(a), glm::radians(15.0f));
}

TEST_F(CombatTest, AutoAimLeavesTheSwipeAloneWithoutAVisibleFoe) {
    const struct {
        const char* name;
        bool aim;
        bool foe;
        bool wall;
    } cases[] = {{"no foe", true, false, false},
                 {"hidden foe", true, true, true},
                 {"no power-up", false, true, false}};
    for (const auto& c : cases) {
        // Drops the power-up a previous row switched on; the last row needs it off.
        engine->inventory.powerUpFinishTime.clear();
        if (c.aim) ActivateAim();
        Ref<test::Dummy> foe;
        if (c.foe) foe = AddCharacter({2, 8}, false);
        Ref<SceneObject> box;
        if (c.wall) {
            // Covers x 0 to 4 at y 5, so it cuts the line of sight from (2, 2) to (2, 8) at (2,
            // 5).
            level()->GenerateLevelObstacles({{0, 5, 5, 1}});
            box = level()->sceneObject().Find("LevelObstacleCollider");
        }
        Random::InitState(5);
        // The first number after seeding. If the attack draws nothing, the generator still gives
        // this number afterwards.
        uint32_t next = Random::NextUInt();
        Random::InitState(5);
        // The previous row's shot emptied the slot, and an uncharged spell would be refused.
        slot(0).cooldown = 1;
        engine->combat.PlayerAttack(&slot(0), {1, 0});
        ASSERT_EQ(Bolts().size(), 1u) << c.name;
        EXPECT_EQ(Bolts()[0]->vector, glm::vec2(1, 0)) << c.name;
        EXPECT_EQ(Random::NextUInt(), next) << c.name;  // no draw for the spread
        // Bolt, foe and wall go before the next row, which expects exactly one bolt; the Step
        // below runs a frame with them destroyed.
        scene.Destroy(&Bolts()[0]->sceneObject());
        if (foe) scene.Destroy(&foe->sceneObject());
        if (box) scene.Destroy(box.get());
        Step();
    }
}

TEST_F(CombatTest, AutoAimNeverMovesAFireWall) {
    // In plain view with the power-up active, the setting that would turn a bolt.
    AddCharacter({2, 6}, false);
    ActivateAim();
    engine->combat.PlayerAttack(&slot(2), {4, 2});
    std::vector<AreaSpellBehaviour*> cells = BurningCells();
    // The wall is five cells long, so index 2 is its middle.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[2]->cell(), (GridPos{4, 2}));  // the centre, where it was tapped
}

// ---------------------------------------------------------------- the level's queries

TEST_F(CombatTest, LevelQueriesPassThrough) {
    test::Dummy* enemy = AddCharacter({3, 3}, false);
    EXPECT_EQ(engine->combat.GetCharacterAtPosition(START), &player());
    EXPECT_EQ(engine->combat.GetCharacterAtPosition({3, 3}), enemy);
    EXPECT_EQ(engine->combat.GetCharacterAtPosition({5, 5}), nullptr);
    EXPECT_EQ(engine->combat.GetCharacterAtPosition({-1, 0}), nullptr);
    // Range 1 takes in the diagonal neighbour at (3, 3) as well as whoever stands on the centre
    // cell. The comparison also fixes the order, player first.
    EXPECT_EQ(engine->combat.GetCharactersInRange(START, 1),
              (std::vector<Character*>{&player(), enemy}));
    // SIZE - 1 is the last cell on each axis; SIZE is already outside.
    EXPECT_TRUE(engine->combat.CanCastAreaSpellAt({SIZE - 1, SIZE - 1}));
    EXPECT_FALSE(engine->combat.CanCastAreaSpellAt({SIZE, 0}));
    slot(2).Fire({6, 6});
    EXPECT_TRUE(
        engine->combat.IsActiveAreaSpellAt({6, 6}, false));  // the player's fire, to enemies
    // The flag names the side asking: the player's fire counts for enemies but not for the
    // player's own side.
    EXPECT_FALSE(engine->combat.IsActiveAreaSpellAt({6, 6}, true));
    EXPECT_FALSE(engine->combat.IsActiveAreaSpellAt({1, 1}, false));
}

class CombatWithoutLevelTest : public test::ArenaFixture {};

TEST_F(CombatWithoutLevelTest, QueriesAndAttacksNeedALevel) {
    // Any save file, even one without records, makes the game open the selector instead of loading
    // the first level.
    WriteSave(R"({"levelStates":[],"powerUps":[],"lastPowerUpBonusTime":0})");
    Start();
    ASSERT_EQ(level(), nullptr);
    EXPECT_EQ(engine->combat.GetCharacterAtPosition({0, 0}), nullptr);
    EXPECT_TRUE(engine->combat.GetCharactersInRange({0, 0}, 3).empty());
    EXPECT_FALSE(engine->combat.CanCastAreaSpellAt({0, 0}));
    EXPECT_FALSE(engine->combat.IsActiveAreaSpellAt({0, 0}, true));
    EXPECT_EQ(engine->combat.AddNPC(NPCType::ENEMY1, false, {0, 0}, 1), nullptr);
    engine->combat.CastAreaSpellAt(nullptr, {0, 0});  // nothing to record it in
    EXPECT_EQ(engine->combat.GetNearestFoe(nullptr, 20, true), nullptr);
    engine->combat.PlayerAttack(nullptr, {1, 0});  // no player: refused
    EXPECT_EQ(sounds().CountPlays(ERROR_CLIP), 1);
}

}  // namespace
}  // namespace pm
