// Health, effects, tint, jumps and the death animation common to the player and the NPCs.
#include "characters/Character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "support/CharacterFixture.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

// Counts the health notifications; stands on the level like any character.
class CountingCharacter : public Character {
public:
    int notified = 0;
    void OnHPChanged() override { ++notified; }
};

class CharacterTest : public test::CharacterFixture {
protected:
    void SetUp() override { StartIn(1); }
    static float Yaw(const SceneObject& o) {
        glm::vec3 f = o.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // The character's cell holds it in the occupancy table.
    bool Holds(const Character& c, GridPos cell) { return level()->area->MapObjectAt(cell) == &c; }
};

TEST_F(CharacterTest, ChangeHPClampsAndNotifiesOnlyWhileAliveOrHealed) {
    struct Case {
        float hp, change, want;
        int notified;
    };
    const Case cases[] = {
        {30, -1000, 0, 1},  // to 0: told once
        {0, -5, 0, 0},      // already at 0: nobody is told, so a kill counts once
        {80, 50, 100, 1},   // capped at the maximum
        {0, 10, 10, 1},     // a heal from 0 is news
        {50, 0, 50, 1},
    };
    for (const Case& c : cases) {
        auto* ch =
            scene.CreateObject("C", &level()->sceneObject())->AddComponent<CountingCharacter>();
        ch->maxHp = 100;
        ch->hp = c.hp;
        ch->ChangeHP(c.change, DamageType::SPELL);
        EXPECT_EQ(ch->hp, c.want) << c.hp << " " << c.change;
        EXPECT_EQ(ch->notified, c.notified) << c.hp << " " << c.change;
    }
}

TEST_F(CharacterTest, IncreaseDamageMultipliesEveryChangeOfAnNPCButNotOfThePlayer) {
    NPC* npc = AddEnemy({5, 2});  // 60 hp at level 1
    engine->inventory.AddPowerUp(PowerUpType::INCREASE_DAMAGE);
    engine->inventory.ConsumePowerUp(PowerUpType::INCREASE_DAMAGE);
    ASSERT_TRUE(engine->inventory.IsPowerUpActive(PowerUpType::INCREASE_DAMAGE));
    const float m = PowerUp::INCREASE_DAMAGE_MULTIPLIER;
    npc->ChangeHP(-10, DamageType::SPELL);
    EXPECT_FLOAT_EQ(npc->hp, 60 - 10 * m);
    npc->ChangeHP(5, DamageType::NONE);  // whatever the sign or source
    EXPECT_FLOAT_EQ(npc->hp, 60 - 10 * m + 5 * m);
    player().ChangeHP(-10, DamageType::SPELL);
    EXPECT_FLOAT_EQ(player().hp, 90);
}

TEST_F(CharacterTest, ANewDirectionMidFlightDrivesTheChainedJump) {
    Player& p = player();
    ASSERT_EQ(p.position, (GridPos{2, 2}));
    engine->MoveRight();
    EXPECT_EQ(p.position, (GridPos{3, 2}));  // claimed at take-off
    EXPECT_TRUE(Holds(p, {3, 2}));
    EXPECT_EQ(level()->area->MapObjectAt({2, 2}), nullptr);
    Step(5);
    ASSERT_TRUE(p.isMoving());
    EXPECT_FALSE(p.StartMoveToDirection({0, 1}, false));  // in flight: only the direction changes
    EXPECT_EQ(p.position, (GridPos{3, 2}));
    ASSERT_TRUE(StepUntil([&] { return p.position == GridPos{3, 3}; }, 1));
    EXPECT_NEAR(Yaw(p.sceneObject()), 0, 1e-3);  // faces grid +y
    engine->StopMove();
    StepUntil([&] { return !p.isMoving(); }, 1);
    Step(30);
    EXPECT_EQ(p.position, (GridPos{3, 3}));  // the jump in flight finished, no further one
    glm::vec3 at = p.sceneObject().position();
    EXPECT_NEAR(at.x, 3, 1e-4);
    EXPECT_NEAR(at.z, 3, 1e-4);
}

TEST_F(CharacterTest, OneJumpMakesExactlyOneJump) {
    NPC* npc = AddEnemy({5, 2}, 1, false);  // takes no decisions of its own
    EXPECT_TRUE(npc->StartMoveToDirection({0, 1}));
    EXPECT_EQ(npc->movementDirection, (GridPos{0, 0}));
    StepSeconds(3);
    EXPECT_EQ(npc->position, (GridPos{5, 3}));
    EXPECT_FALSE(npc->isMoving());
}

TEST_F(CharacterTest, ABlockedJumpTurnsButNeitherMovesNorSounds) {
    engine->soundController->jumpClip = test::TestClip("jump");
    Player& p = player();
    NPC* blocker = AddEnemy({3, 2});
    struct Case {
        GridPos from, direction;
        float yaw;
    };
    // Into a solid character, and out of the grid on three sides.
    for (Case c : {Case{{0, 2}, {-1, 0}, -90}, Case{{2, 0}, {0, -1}, 180}, Case{{2, 5}, {0, 1}, 0},
                   Case{{2, 2}, {1, 0}, 90}}) {
        ASSERT_TRUE(p.TeleportToPosition(c.from));
        int sounds = audio().CountPlays("jump");
        p.sceneObject().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        EXPECT_FALSE(p.StartMoveToDirection(c.direction, false));
        EXPECT_EQ(p.position, c.from);
        EXPECT_TRUE(Holds(p, c.from));
        EXPECT_FALSE(p.isMoving());
        EXPECT_EQ(p.movementDirection, (GridPos{0, 0}));
        EXPECT_NEAR(std::remainder(Yaw(p.sceneObject()) - c.yaw, 360.0f), 0, 1e-3) << c.yaw;
        EXPECT_EQ(audio().CountPlays("jump"), sounds);
    }
    EXPECT_TRUE(Holds(*blocker, {3, 2}));
    // A jump that starts sounds once.
    ASSERT_TRUE(p.TeleportToPosition({2, 3}));
    int sounds = audio().CountPlays("jump");
    EXPECT_TRUE(p.StartMoveToDirection({1, 0}, true));
    EXPECT_EQ(audio().CountPlays("jump"), sounds + 1);
}

TEST_F(CharacterTest, ASlowedCharacterJumpsAtAQuarterOfItsSpeedUntilTheEffectEnds) {
    Player& p = player();
    SceneObject* frost = scene.CreateObject("Frost", &p.sceneObject());
    Ref<SceneObject> frostRef(frost);
    p.SetEffect(CharacterEffect{CharacterEffectType::SLOW, Time::time() + 1.0f, frost});
    ASSERT_TRUE(p.StartMoveToDirection({1, 0}, true));
    Step(30);  // half a second: 3.4 jumps/s at a quarter
    EXPECT_NEAR(p.jumpAnimation, 0.5f * 3.4f * 0.25f, 1e-3);
    EXPECT_TRUE(p.isMoving());
    // Past the end time the test already fails, before the per-frame clean-up ran.
    p.activeEffect->endTime = Time::time() - 0.001f;
    EXPECT_FALSE(p.IsActiveEffect(CharacterEffectType::SLOW));
    EXPECT_FALSE(p.IsActiveEffect());
    EXPECT_TRUE(p.activeEffect);
    float before = p.jumpAnimation;
    Step();
    EXPECT_FALSE(p.activeEffect);
    EXPECT_NEAR(p.jumpAnimation - before, static_cast<float>(DT) * 3.4f, 1e-4);  // full speed
    Step();
    EXPECT_FALSE(frostRef);
    // Clearing an effect by hand destroys its object too.
    SceneObject* other = scene.CreateObject("Other", &p.sceneObject());
    Ref<SceneObject> otherRef(other);
    p.SetEffect(CharacterEffect{CharacterEffectType::SLOW, Time::time() + 5.0f, other});
    p.SetEffect(std::nullopt);
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(p.activeEffect);
}

TEST_F(CharacterTest, TheDyingPlayerPausesTheGameAndRisesOnRealTime) {
    Player& p = player();
    int pulses = fakes.haptics->pulses;
    glm::vec3 start = p.sceneObject().position();
    float yaw0 = Yaw(p.sceneObject());
    p.ChangeHP(-1000, DamageType::SPELL);
    const float diedAt = Time::unscaledTime();
    Step();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    float frozen = Time::time();
    EXPECT_EQ(p.deathPosition, start);
    Step(14);  // a quarter of a second: a quarter turn
    float turned = Yaw(p.sceneObject()) - yaw0;
    EXPECT_NEAR(std::fabs(std::remainder(turned, 360.0f)), 90, 0.5);
    ASSERT_TRUE(StepUntil([&] { return p.deathAnimationFinished; }, 3));
    EXPECT_NEAR(Time::unscaledTime() - diedAt, 2, 1.5 * DT);
    EXPECT_NEAR(p.sceneObject().position().y, 10, 0.1);
    // OnDeath's own pulse, then the death alert it opens pulses as it shows.
    EXPECT_EQ(fakes.haptics->pulses, pulses + 2);
    EXPECT_EQ(engine->guiController->deathAlertCanvas->alpha, 1.0f);
    StepSeconds(1);
    EXPECT_EQ(fakes.haptics->pulses, pulses + 2);  // once
    EXPECT_EQ(Time::time(), frozen);
}

TEST_F(CharacterTest, ADyingNPCRunsOnGameTimeAndStandsStillWhilePaused) {
    NPC* npc = AddEnemy({5, 2});
    Ref<NPC> ref(npc);
    Animator* light = npc->sceneObject().AddComponent<Animator>();
    npc->spotLight = light;
    npc->ChangeHP(-1000, DamageType::SPELL);
    Step(30);
    EXPECT_TRUE(light->IsTriggerSet("Fault"));  // its spot light hears of the death
    EXPECT_NEAR(npc->sceneObject().position().y, 0.5f * 5, 0.1);
    EXPECT_EQ(Time::timeScale(), 1.0f);  // an NPC's death pauses nothing
    Time::SetTimeScale(0);
    float y = npc->sceneObject().position().y;
    Step(120);
    EXPECT_EQ(npc->sceneObject().position().y, y);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    StepSeconds(1.6);
    EXPECT_FALSE(ref);  // the end of the animation removed it
}

TEST_F(CharacterTest, TheDyingFadeOutAsTheyRiseAndOnlyThemselves) {
    NPC* dying = AddEnemy({5, 2});
    NPC* standing = AddEnemy({6, 2});
    const std::shared_ptr<Material> shared =
        standing->sceneObject().GetComponent<MeshRenderer>()->material();
    ASSERT_EQ(dying->sceneObject().GetComponent<MeshRenderer>()->material(), shared);
    dying->ChangeHP(-1000, DamageType::SPELL);
    float y = -1, opacity = 2;
    for (int frame = 0; frame < 110; frame += 10) {
        Step(10);
        const Material& m = *dying->sceneObject().GetComponent<MeshRenderer>()->material();
        EXPECT_GT(dying->sceneObject().position().y, y) << frame;
        EXPECT_LT(dying->opacity(), opacity) << frame;
        EXPECT_FLOAT_EQ(m.color.a, dying->opacity()) << frame;
        EXPECT_EQ(m.blendMode, BlendMode::ALPHA) << frame;
        y = dying->sceneObject().position().y;
        opacity = dying->opacity();
    }
    EXPECT_LT(opacity, 0.05f);  // nearly gone with a tenth of the way still to rise
    // The enemy beside it shares the material it had: untouched.
    EXPECT_EQ(standing->sceneObject().GetComponent<MeshRenderer>()->material(), shared);
    EXPECT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(shared->blendMode, BlendMode::OPAQUE);
}

TEST_F(CharacterTest, TheDeadPlayerEndsUnseenAndARaisedOneIsWholeAgain) {
    Player& p = player();
    p.SetTintColor({0.2f, 0.4f, 1, 1}, 0);  // its own tint survives the fade
    p.ChangeHP(-1000, DamageType::SPELL);
    ASSERT_TRUE(StepUntil([&] { return p.deathAnimationFinished; }, 3));
    EXPECT_NEAR(p.sceneObject().position().y, 10, 0.1);
    const Material& m = *p.sceneObject().GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(m.color.a, 0.0f);  // not hanging over the top of the screen
    p.Raise();
    EXPECT_EQ(p.opacity(), 1.0f);
    EXPECT_EQ(m.color, glm::vec4(0.2f, 0.4f, 1, 1));
    EXPECT_EQ(m.blendMode, BlendMode::OPAQUE);
}

TEST_F(CharacterTest, JumpArcAtTakeOffMidFlightAndLanding) {
    struct Case {
        float t, height;
        glm::vec3 scale;
    };
    for (Case c :
         {Case{0, 0, {1, 1, 1}}, Case{0.5f, 0.5f, {0.96875f, 1.125f, 1}}, Case{1, 0, {1, 1, 1}}}) {
        EXPECT_NEAR(Character::JumpHeight(c.t), c.height, 1e-5) << c.t;
        glm::vec3 s = Character::JumpScale(c.t);
        EXPECT_NEAR(s.x, c.scale.x, 1e-6) << c.t;
        EXPECT_NEAR(s.y, c.scale.y, 1e-6) << c.t;
        EXPECT_EQ(s.z, 1.0f);
    }
    EXPECT_FALSE(std::isnan(Character::JumpHeight(1.0000001f)));
}

TEST_F(CharacterTest, TintResetsAfterTheLatestTimedTintAndStaysOnTheTintedCharacter) {
    NPC* a = AddEnemy({5, 2});
    NPC* b = AddEnemy({6, 2});
    auto color = [](NPC* n) {
        return n->sceneObject().GetComponent<MeshRenderer>()->material()->color;
    };
    ASSERT_EQ(a->sceneObject().GetComponent<MeshRenderer>()->material(),
              b->sceneObject().GetComponent<MeshRenderer>()->material());  // shared until tinted
    const glm::vec4 blue{0.3f, 0.5f, 1, 1};
    a->SetTintColor(blue, 3);
    EXPECT_EQ(color(a), blue);
    EXPECT_EQ(color(b), glm::vec4(1.0f));  // the other user of the material keeps its look
    StepSeconds(1);
    a->SetTintColor(blue, 3);
    StepSeconds(2.5);
    EXPECT_EQ(color(a), blue);                  // the first reset was cancelled
    a->SetTintColor(glm::vec4(1, 0, 0, 1), 0);  // no limit: the pending reset stays
    StepSeconds(0.6);
    EXPECT_EQ(color(a), glm::vec4(1.0f));
}

TEST_F(CharacterTest, TeleportToRandomPositionLandsAroundItOrFailsWhenNothingIsFree) {
    Player& p = player();
    for (int i = 0; i < 20; ++i) {
        const GridPos from = p.position;
        ASSERT_TRUE(p.TeleportToRandomPosition(1));
        EXPECT_FALSE(p.position == from);
        EXPECT_LE(std::abs(p.position.x - from.x), 1);
        EXPECT_LE(std::abs(p.position.y - from.y), 1);
        EXPECT_TRUE(Holds(p, p.position));
        EXPECT_FALSE(Holds(p, from));
    }
    // In the corner with its three neighbours taken, every candidate fails, the five outside
    // the grid included.
    ASSERT_TRUE(p.MoveTo({0, 0}));
    for (GridPos cell : {GridPos{1, 0}, GridPos{0, 1}, GridPos{1, 1}}) AddEnemy(cell);
    EXPECT_FALSE(p.TeleportToRandomPosition(1));
    EXPECT_EQ(p.position, (GridPos{0, 0}));
    EXPECT_TRUE(Holds(p, {0, 0}));
}

}  // namespace
}  // namespace pm
