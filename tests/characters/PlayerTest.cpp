// The player: jump speed by difficulty, its health bar and death sound, and being raised.
#include "characters/Player.h"

#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

using PlayerTest = test::CharacterFixture;

// Checks the player inside a running level: its jump speed and level by difficulty, its health as
// the engine's bar shows it, its death and its return to life. ChangeHP carries each change on to
// the bar and sounds the death once, when health reaches 0. Raise restores both health and bar,
// while ResetLife restores health alone.
TEST_F(PlayerTest, JumpSpeedAndFullHealthByDifficulty) {
    StartIn(1, 0);
    struct Case {
        int difficulty;
        float jumpSpeed;
    };
    for (Case c : {Case{0, 3.4f}, Case{1, 3.8f}, Case{2, 4.2f}}) {
        engine->LoadLevelSection(1, c.difficulty);
        Step();
        EXPECT_EQ(player().characterLevel, c.difficulty + 1);
        EXPECT_FLOAT_EQ(player().jumpSpeed(), c.jumpSpeed);
        EXPECT_EQ(engine->playerHPSlider->value(), 100.0f);
        EXPECT_EQ(engine->playerHPSlider->maxValue(), 100.0f);
    }
    // A jump lasts 1 / jumpSpeed seconds of game time.
    ASSERT_TRUE(player().StartMoveToDirection({1, 0}, true));
    // The last case leaves the speed at 4.2, so a jump takes about 0.238 s, some 14 frames at 60 a
    // second. The cap of 100 ends the loop if the jump never does.
    int frames = 0;
    while (player().isMoving() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * DT, 1 / 4.2, 1.5 * DT);
}

TEST_F(PlayerTest, HealthBarFollowsAndTheDeathSoundPlaysOnce) {
    StartIn(1);
    engine->soundController->playerDeathClip = test::TestClip("death");
    Player& p = player();
    p.ChangeHP(-30, DamageType::SPELL);
    EXPECT_EQ(engine->playerHPSlider->value(), 70.0f);
    EXPECT_EQ(audio().CountPlays("death"), 0);
    p.ChangeHP(-70, DamageType::SPELL);  // exactly to 0
    EXPECT_EQ(engine->playerHPSlider->value(), 0.0f);
    EXPECT_EQ(audio().CountPlays("death"), 1);
    // A hit on a dead player must not sound the death again.
    p.ChangeHP(-10, DamageType::SPELL);
    EXPECT_EQ(audio().CountPlays("death"), 1);
}

TEST_F(PlayerTest, RaiseRestoresLifeWhereItDiedAndCountsAContinue) {
    StartIn(1);
    Player& p = player();
    // Taken before the death, whose animation lifts the body above height 9.
    glm::vec3 at = p.sceneObject().position();
    p.ChangeHP(-1000, DamageType::SPELL);
    ASSERT_TRUE(StepUntil([&] { return p.deathAnimationFinished; }, 3));
    EXPECT_GT(p.sceneObject().position().y, 9);
    p.Raise();
    Time::SetTimeScale(1);
    EXPECT_EQ(p.hp, 100.0f);
    EXPECT_EQ(engine->playerHPSlider->value(), 100.0f);
    EXPECT_FALSE(p.deathAnimationFinished);
    EXPECT_EQ(p.deathAnimation, 0.0f);
    EXPECT_EQ(p.sceneObject().position(), at);
    EXPECT_EQ(level()->numberOfContinues, 1);
    EXPECT_TRUE(p.StartMoveToDirection({1, 0}, true));  // alive again
}

TEST_F(PlayerTest, ResetLifeRestoresHealthWithoutTellingTheBar) {
    StartIn(1);
    player().ChangeHP(-30, DamageType::SPELL);
    Step();
    const float bar = engine->playerHPSlider->value();
    // The bar must be below full, or the comparison at the end would prove nothing.
    ASSERT_LT(bar, 100.0f);
    player().ResetLife();
    // Gives a frame's updates the chance to touch the bar.
    Step();
    EXPECT_EQ(player().hp, player().maxHp);
    EXPECT_EQ(engine->playerHPSlider->value(), bar);
}

}  // namespace
}  // namespace pm
