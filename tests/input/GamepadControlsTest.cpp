// A game controller plays as the touches do: a push of the stick or the d-pad moves (and
// keeps moving while held), a spell button held with a stick aimed casts on release, the
// buttons use the power-ups and open the menu; nothing acts on the play while a panel covers it.
#include "input/GamepadControls.h"

#include <gtest/gtest.h>

#include "game/GameTexts.h"
#include "input/Controls.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "spells/Spell.h"
#include "support/CharacterFixture.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

class GamepadControlsTest : public test::CharacterFixture {
protected:
    void SetUp() override { StartIn(1); }
    Input& input() { return scene.Module<Input>(); }
    void Button(const char* name, bool down) {
        input().QueuePadButton(name, down);
        Step();
    }
    void Axis(const char* name, float value) {
        input().QueuePadAxis(name, value);
        Step();
    }
    MenuController& menu() { return *scene.FindObjectOfType<MenuController>(); }
    GridPos cell() { return player().position; }
};

TEST_F(GamepadControlsTest, AShortPushMovesOneCellAndAHeldOneKeepsMoving) {
    struct Case {
        const char* what;
        std::function<void(bool)> push;  // right, held or let go
    };
    const Case cases[] = {
        {"stick", [&](bool on) { Axis("leftx", on ? 1.0f : 0.0f); }},
        {"d-pad", [&](bool on) { Button("dpright", on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GridPos start = cell();
        c.push(true);
        c.push(false);
        StepSeconds(1);
        EXPECT_EQ(cell().x, start.x + 1) << "one push, one cell";
        EXPECT_EQ(cell().y, start.y);
        EXPECT_FALSE(player().isMoving());

        c.push(true);
        StepSeconds(0.7);
        c.push(false);
        StepSeconds(1);
        EXPECT_GT(cell().x, start.x + 2) << "held, the player keeps jumping";
        // Back to the middle for the next case.
        Axis("leftx", -1);
        StepSeconds(0.9);
        Axis("leftx", 0);
        StepSeconds(1);
    }
}

TEST_F(GamepadControlsTest, AStickLeaningLessThanItsDeadZoneDoesNotMove) {
    const GridPos start = cell();
    Axis("leftx", GamepadControls::STICK_DEAD_ZONE * 0.9f);
    StepSeconds(1);
    EXPECT_EQ(cell(), start);
}

TEST_F(GamepadControlsTest, HoldingAAndAimingCastsTheFireBoltOnRelease) {
    Controls& controls = *engine->controls;
    Button("a", true);
    EXPECT_TRUE(controls.isAttacking);
    EXPECT_TRUE(controls.selectedSpell.get() == player().spellSlots[0].get());
    Axis("righty", -1);  // up the screen
    EXPECT_EQ(player().spellSlots[0]->cooldown, 1.0f) << "nothing flies before the release";
    Axis("righty", 0);  // the stick springs back before the button lifts: its aim holds
    const GridPos start = cell();
    Button("a", false);
    EXPECT_LT(player().spellSlots[0]->cooldown, 1.0f);
    EXPECT_FALSE(controls.isAttacking);
    EXPECT_EQ(cell(), start) << "aiming does not move the player";
}

TEST_F(GamepadControlsTest, LettingGoWithoutAimingCastsNothing) {
    Button("b", true);
    Button("b", false);
    EXPECT_EQ(player().spellSlots[1]->cooldown, 1.0f);
    EXPECT_FALSE(engine->controls->isAttacking);
}

TEST_F(GamepadControlsTest, TheAreaSpellLandsOnTheEnemyAlongTheAim) {
    const GridPos at = cell();
    NPC* npc = AddEnemy({at.x + 3, at.y});
    ASSERT_NE(npc, nullptr);
    // The small arena's levels come before the area spell: show its button as later ones do.
    ControlsState state = engine->controls->controlsState;
    state.showAttack3 = true;
    engine->controls->SetControlsState(state);
    Step();
    Button("x", true);
    Axis("lefty", -1);  // up: no enemy there
    Button("x", false);
    EXPECT_EQ(player().spellSlots[2]->cooldown, 1.0f);
    EXPECT_EQ(engine->guiController->inlineAlertText->text, GameTexts::TAP_SPELL_AND_ENEMY);
    Axis("lefty", 0);

    Button("x", true);
    Axis("leftx", 1);  // right, toward the enemy
    Button("x", false);
    EXPECT_LT(player().spellSlots[2]->cooldown, 1.0f);
}

TEST_F(GamepadControlsTest, StartOpensTheMenuAndThePlayHoldsStillBehindIt) {
    Button("start", true);
    Button("start", false);
    EXPECT_TRUE(menu().IsOpen());
    const GridPos start = cell();
    Axis("leftx", 1);
    StepSeconds(0.5);
    Axis("leftx", 0);
    EXPECT_EQ(cell(), start);
    Button("start", true);
    EXPECT_FALSE(menu().IsOpen()) << "Start again goes back out, as Esc does";
}

TEST_F(GamepadControlsTest, ThePadsFirstInputShowsItsHintOnce) {
    Text& inline_ = *engine->guiController->inlineAlertText;
    EXPECT_NE(inline_.text, GameTexts::PAD_HINT);
    Axis("rightx", 0.2f);
    EXPECT_EQ(inline_.text, GameTexts::PAD_HINT);
    EXPECT_TRUE(engine->controls->sceneObject().GetComponent<GamepadControls>()->hintShown());
    engine->guiController->ShowInlineAlert("other", 1);
    Axis("rightx", 0.0f);
    EXPECT_EQ(inline_.text, "other");
}

}  // namespace
}  // namespace pm
