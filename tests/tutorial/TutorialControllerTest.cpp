// The guided first level on the whole game scene: the touch steps and their texts, the
// marker, the monster, the heal, the hand-over to the selector, and a second load of level 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/GameAnalytics.h"
#include "input/Controls.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/GameFixture.h"
#include "tutorial/TutorialController.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

using S = TutorialState;

constexpr const char* TOUCH = "Tap and hold the blinking area";
constexpr const char* TOUCH_AGAIN = "Tap and hold the blinking area again";
constexpr const char* CLOSING =
    "You\u2019ve completed the tutorial. Let\u2019s try some real action!";
constexpr float DRAG = 80;  // pixels: twice the swipe threshold

class TutorialTest : public test::GameFixture {
protected:
    // A first start, the intro over: the first step is waiting for a touch.
    TutorialController& Begin() {
        Start();
        SkipIntro();
        return tutorial();
    }
    TutorialController& tutorial() { return *engine->tutorialController; }
    Controls& controls() { return *engine->controls; }
    Player& player() { return *engine->player; }
    Input& input() { return scene.Module<Input>(); }

    // Where the blinking area asks for the finger.
    glm::vec2 Area() {
        CanvasGroup* g = tutorial().tutorialMoveAreaCanvasGroup.get();
        return RectTransform::Of(g->sceneObject()).screenCenter();
    }
    void Down(glm::vec2 p, int finger = 0) {
        input().QueueTouch(finger, TouchAction::DOWN, p.x, p.y);
        Step();
    }
    void Move(glm::vec2 p, int finger = 0) {
        input().QueueTouch(finger, TouchAction::MOVE, p.x, p.y);
        Step();
    }
    void Up(glm::vec2 p, int finger = 0) {
        input().QueueTouch(finger, TouchAction::UP, p.x, p.y);
        Step();
    }
    // Runs frames until the player has landed.
    void Land() {
        for (int i = 0; i < 120 && player().isMoving(); ++i) Step();
    }

    void HoldAttack() { controls().OnSpellPointerDown(controls().spellButton1.get()); }
    void ReleaseAttack() { controls().OnSpellPointerUp(controls().spellButton1.get()); }

    std::string Text() { return tutorial().tutorialText->text; }
    float PictureAlpha() {
        return tutorial().tutorialImage->sceneObject().GetComponent<CanvasGroup>()->alpha;
    }
    std::string Picture() { return tutorial().tutorialImage->sprite; }
    PixelRect TextRect() {
        return RectTransform::Of(tutorial().tutorialText->sceneObject()).screenRect();
    }
    PixelRect PictureRect() {
        return RectTransform::Of(tutorial().tutorialImage->sceneObject()).screenRect();
    }
    PixelRect CardRect() {
        return RectTransform::Of(*tutorial().tutorialText->sceneObject().parent()).screenRect();
    }
    float AreaAlpha() { return tutorial().tutorialMoveAreaCanvasGroup->alpha; }
    float MarkerAlpha() {
        SceneObject* m = level()->marker.get();
        return m ? m->GetComponent<MeshRenderer>()->materials.at(0)->color.a : -1;
    }
    std::vector<int> Steps() {
        std::vector<int> out;
        for (const AnalyticsEvent& e : fakes.analytics->events)
            if (e.name == GameAnalytics::TUTORIAL_STEP)
                out.push_back(e.params.at("step").Get<int>());
        return out;
    }
    int Count(S state) {
        int n = 0;
        for (int s : Steps()) n += s == static_cast<int>(state);
        return n;
    }
    // Runs frames until the tutorial is in `state`; false when it is not within `frames`.
    bool StepUntilState(S state, int frames = 60) {
        for (int i = 0; i < frames && tutorial().state != state; ++i) Step();
        return tutorial().state == state;
    }
    // Runs until `seconds` have passed since game time `from`.
    void StepForSecondsSince(float from, float seconds) {
        while (Time::time() - from < seconds) Step();
    }
};

TEST_F(TutorialTest, TheFirstStepBlinksTheAreaUntilAFingerTouches) {
    Build();
    EXPECT_EQ(tutorial().state, S::IDLE);
    Step();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(PictureAlpha(), 0);
    ASSERT_TRUE(StepUntilState(S::MOVE_RIGHT, 400)) << "the intro's end starts the tutorial";
    const float entered = Time::time();
    TutorialController& t = tutorial();
    EXPECT_FALSE(engine->camera.isIntro);
    EXPECT_EQ(Steps(), std::vector<int>{1});
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::TUTORIAL_START), 1);
    EXPECT_EQ(Text(), TOUCH);
    EXPECT_EQ(Picture(), "");
    EXPECT_EQ(PictureAlpha(), 0);
    // With no picture the line spans the card, so it reads centred.
    EXPECT_FLOAT_EQ(TextRect().x, CardRect().x);
    EXPECT_FLOAT_EQ(TextRect().width, CardRect().width);
    // Every play control is hidden at first: no spell, health, power-ups, menu or counter.
    EXPECT_EQ(controls().controlsState.type, ControlsStateType::DUNGEON);
    EXPECT_FALSE(controls().controlsState.showAttack1);
    EXPECT_FALSE(controls().controlsState.showHP);
    EXPECT_FALSE(controls().controlsState.showMenu);

    // Visible for a second, invisible for a second, and again.
    for (float at : {0.5f, 1.5f, 2.5f, 3.5f}) {
        StepForSecondsSince(entered, at);
        EXPECT_EQ(AreaAlpha(), at < 1 || (at > 2 && at < 3) ? 1.0f : 0.0f) << at;
    }
    // The area is where the finger goes, clear of every button.
    EXPECT_FALSE(UI::IsPointerOverUI(scene, Area()));
    Down(Area());
    EXPECT_EQ(t.state, S::MOVE_RIGHT_TAP);
    EXPECT_EQ(Text(), "Drag right to move right");
    EXPECT_EQ(Picture(), "Textures/GUI/arrow_right");
    EXPECT_EQ(PictureAlpha(), 1);
    // With the arrow shown the line starts right of it.
    EXPECT_GE(TextRect().x, PictureRect().x + PictureRect().width);
    EXPECT_EQ(AreaAlpha(), 0);
    EXPECT_EQ(Steps(), (std::vector<int>{1, 2}));
}

TEST_F(TutorialTest, LiftingTheFingerGoesBackToTheTouchStepAndRestartsTheBlinking) {
    TutorialController& t = Begin();
    struct Case {
        S touch;
        const char* text;
    };
    for (Case c : {Case{S::MOVE_RIGHT, TOUCH}, Case{S::MOVE_LEFT, TOUCH_AGAIN},
                   Case{S::MOVE_UP, TOUCH_AGAIN}, Case{S::MOVE_DOWN, TOUCH_AGAIN}}) {
        t.SetState(c.touch);
        StepSeconds(1.2);  // into the invisible half
        EXPECT_EQ(AreaAlpha(), 0) << static_cast<int>(c.touch);
        Down(Area());
        const S tap = static_cast<S>(static_cast<int>(c.touch) + 1);
        ASSERT_EQ(t.state, tap);
        fakes.analytics->events.clear();
        Up(Area());
        EXPECT_EQ(t.state, c.touch);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(PictureAlpha(), 0);
        EXPECT_EQ(Picture(), "");
        EXPECT_EQ(Steps(), std::vector<int>{static_cast<int>(c.touch)});
        Step();
        EXPECT_EQ(AreaAlpha(), 1) << "the blinking starts again from its visible half";
    }
}

// The tutorial level's camera makes each drag the text names move the player the way it says,
// and a step done cancels the touches: the finger must go down again for the next one.
TEST_F(TutorialTest, EachDragMovesAsItsTextSaysAndTheNextStepNeedsANewTouch) {
    TutorialController& t = Begin();
    struct Case {
        glm::vec2 drag;  // on screen, y up
        GridPos moved;
        S next;
    };
    for (Case c :
         {Case{{DRAG, 0}, {-1, 0}, S::MOVE_LEFT}, Case{{-DRAG, 0}, {1, 0}, S::MOVE_UP},
          Case{{0, DRAG}, {0, -1}, S::MOVE_DOWN}, Case{{0, -DRAG}, {0, 1}, S::MOVE_TO_MARKER}}) {
        const GridPos from = player().position;
        Down(Area());
        Move(Area() + c.drag);
        EXPECT_TRUE(StepUntilState(c.next)) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(player().position - from, c.moved);
        EXPECT_FALSE(controls().HasActiveTouch());
        // Still held, the finger moves on: cancelled, it no longer counts.
        Move(Area() + c.drag * 1.5f);
        EXPECT_EQ(t.state, c.next);
        Land();
        EXPECT_EQ(player().position - from, c.moved) << "one jump only";
        Up(Area() + c.drag * 1.5f);
    }
    EXPECT_EQ(Steps(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Text(), "Move to the red marker");
    EXPECT_EQ(PictureAlpha(), 0);
}

TEST_F(TutorialTest, AMoveTheWrongWayDoesNotCountAndTheRightOneThenDoes) {
    TutorialController& t = Begin();
    Down(Area());
    ASSERT_EQ(t.state, S::MOVE_RIGHT_TAP);
    const GridPos start = player().position;
    Move(Area() - glm::vec2(DRAG, 0));  // left on screen: (1, 0) on the grid
    StepSeconds(0.5);                   // it keeps jumping that way, one wrong cell after another
    EXPECT_GE(player().position.x - start.x, 1);
    EXPECT_EQ(player().position.y, start.y);
    EXPECT_EQ(t.state, S::MOVE_RIGHT_TAP);
    EXPECT_TRUE(controls().HasActiveTouch());
    Move(Area() + glm::vec2(DRAG, 0));  // the same finger swings right
    EXPECT_TRUE(StepUntilState(S::MOVE_LEFT));
    EXPECT_FALSE(controls().HasActiveTouch());
    Land();
    const GridPos stopped = player().position;
    StepSeconds(1);
    EXPECT_EQ(player().position, stopped) << "the cancelled touch stops the jumps";
    EXPECT_EQ(Count(S::MOVE_LEFT), 1);
}

TEST_F(TutorialTest, TheMarkerBlinksOnItsCellAndGoesWhenThePlayerReachesIt) {
    TutorialController& t = Begin();
    const float entered = Time::time();
    t.SetState(S::MOVE_TO_MARKER);
    ASSERT_TRUE(level()->marker);
    Ref<SceneObject> marker = level()->marker;
    const glm::vec3 at = marker->position();
    EXPECT_EQ(glm::vec3(at.x, 0, at.z), glm::vec3(6, 0, 2));
    for (float s : {0.5f, 1.5f, 2.5f, 3.5f}) {
        StepForSecondsSince(entered, s);
        EXPECT_EQ(MarkerAlpha(), s < 1 || (s > 2 && s < 3) ? 1.0f : 0.0f) << s;
    }
    // Next to the marker, one drag to the right (toward -x on this level's turned camera).
    player().MoveTo({7, 2});
    Step();
    EXPECT_EQ(t.state, S::MOVE_TO_MARKER);
    Down(Area());
    Move(Area() + glm::vec2(DRAG, 0));
    EXPECT_TRUE(StepUntilState(S::ATTACK1));
    EXPECT_EQ(player().position, TutorialController::MARKER_POSITION);
    Step();
    EXPECT_FALSE(marker) << "removed on entering the attack step";
    EXPECT_FALSE(level()->marker);
}

TEST_F(TutorialTest, TheAttackStepPlacesOneStillMonsterAndShowsTheFirstSpellOnly) {
    TutorialController& t = Begin();
    t.SetState(S::ATTACK1);
    NPC* monster = t.npc();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->type(), NPCType::ENEMY2);
    EXPECT_EQ(monster->position, TutorialController::MONSTER_POSITION);
    EXPECT_FALSE(monster->active());
    EXPECT_FALSE(monster->isFriend);
    EXPECT_EQ(monster->sceneObject().localRotation, glm::quat(1, 0, 0, 0));
    const ControlsState& k = controls().controlsState;
    EXPECT_TRUE(k.showAttack1);
    EXPECT_FALSE(k.showAttack2);
    EXPECT_FALSE(k.showAttack3);
    EXPECT_FALSE(k.showHP);
    EXPECT_EQ(Text(), "Tap and hold down the attack button on the left");
    EXPECT_EQ(Picture(), "Textures/Spells/attack_fire");
    EXPECT_EQ(PictureAlpha(), 1);

    // Holding, letting go and holding again: the same monster, no second one.
    for (int round = 0; round < 2; ++round) {
        HoldAttack();
        Step();
        EXPECT_EQ(t.state, S::ATTACK1_TAP);
        EXPECT_EQ(Text(), "Swipe to attack, try to kill the monster");
        EXPECT_EQ(PictureAlpha(), 0);
        ReleaseAttack();
        Step();
        EXPECT_EQ(t.state, S::ATTACK1);
    }
    StepSeconds(2);  // inactive: it never moves or casts
    EXPECT_EQ(monster->position, TutorialController::MONSTER_POSITION);
    EXPECT_EQ(level()->npcs.size(), 1u);
    EXPECT_EQ(t.npc(), monster);
    EXPECT_EQ(player().hp, player().maxHp);
}

TEST_F(TutorialTest, KillingTheMonsterWhileHoldingGrantsOneHealThenTheSelectorFollows) {
    TutorialController& t = Begin();
    t.SetState(S::ATTACK1);
    HoldAttack();
    Step();
    ASSERT_EQ(t.state, S::ATTACK1_TAP);
    t.npc()->ChangeHP(-10000, DamageType::SPELL);
    Step();
    ASSERT_EQ(t.state, S::HEALTH);
    StepSeconds(1);  // still holding; nothing is taken or given again
    EXPECT_EQ(t.state, S::HEALTH);
    EXPECT_EQ(Count(S::HEALTH), 1);
    EXPECT_EQ(player().hp, player().maxHp - PowerUp::HEAL_INCREASE);
    ASSERT_EQ(engine->inventory.powerUps.size(), 1u);
    EXPECT_EQ(engine->inventory.powerUps[0].type, PowerUpType::HEAL);
    EXPECT_EQ(engine->inventory.powerUps[0].count, 1);
    EXPECT_TRUE(controls().controlsState.showHP);
    EXPECT_TRUE(controls().controlsState.showPowerUps);
    EXPECT_TRUE(controls().controlsState.showAttack1);
    EXPECT_EQ(Text(), "Increase your health by pressing health power-up");
    EXPECT_EQ(Picture(), "Textures/Powerups/heal");
    EXPECT_EQ(PictureAlpha(), 1);
    ReleaseAttack();

    controls().ConsumeHeal();
    Step();
    EXPECT_EQ(player().hp, player().maxHp);
    ASSERT_EQ(t.state, S::COMPLETED);
    const float completed = Time::time();
    EXPECT_EQ(Text(), CLOSING);
    EXPECT_EQ(PictureAlpha(), 0);
    StepForSecondsSince(completed, 4.9f);
    EXPECT_FALSE(engine->guiController->IsLevelSelectorShown());
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::TUTORIAL_COMPLETE), 0);
    StepForSecondsSince(completed, 5.05f);
    EXPECT_TRUE(engine->guiController->IsLevelSelectorShown());
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::TUTORIAL_COMPLETE), 1);
    EXPECT_EQ(t.tutorialCanvasGroup->alpha, 0) << "the closing text is not left over the selector";
    EXPECT_EQ(t.state, S::COMPLETED);  // the chain does not start over
    EXPECT_TRUE(level()) << "the tutorial level stays behind the selector";
    StepSeconds(6);
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::TUTORIAL_COMPLETE), 1);
}

TEST_F(TutorialTest, AMonsterKilledAfterTheReleaseWaitsForTheNextHold) {
    TutorialController& t = Begin();
    t.SetState(S::ATTACK1);
    HoldAttack();
    Step();
    ReleaseAttack();
    Step();
    ASSERT_EQ(t.state, S::ATTACK1);
    t.npc()->ChangeHP(-10000, DamageType::SPELL);
    StepSeconds(3);  // dead and gone: the step still waits for the button
    EXPECT_EQ(t.state, S::ATTACK1);
    EXPECT_EQ(t.npc(), nullptr);
    HoldAttack();
    Step();
    EXPECT_EQ(t.state, S::ATTACK1_TAP);
    Step();
    EXPECT_EQ(t.state, S::HEALTH);
    EXPECT_EQ(Count(S::HEALTH), 1);
}

TEST_F(TutorialTest, WithTheMonsterCellTakenTheAttackStepMovesOnToTheHeal) {
    TutorialController& t = Begin();
    player().MoveTo(TutorialController::MONSTER_POSITION);
    Step();
    t.SetState(S::ATTACK1);
    EXPECT_EQ(t.npc(), nullptr);
    EXPECT_TRUE(level()->npcs.empty());
    HoldAttack();
    Step();
    EXPECT_EQ(t.state, S::ATTACK1_TAP);
    Step();
    EXPECT_EQ(t.state, S::HEALTH);
}

TEST_F(TutorialTest, LoadingLevelZeroAgainShowsTheStepReachedWithoutStartingOver) {
    TutorialController& t = Begin();
    t.SetState(S::MOVE_TO_MARKER);
    engine->LoadLevelSection(1, 0);
    EXPECT_EQ(t.tutorialCanvasGroup->alpha, 0);
    SkipIntro();
    engine->LoadLevelSection(0, 0);
    EXPECT_EQ(t.tutorialCanvasGroup->alpha, 1);
    SkipIntro();
    EXPECT_EQ(t.state, S::MOVE_TO_MARKER);
    EXPECT_EQ(Text(), "Move to the red marker");
    EXPECT_EQ(Count(S::MOVE_RIGHT), 1);
    // The marker went with the old level; the new one shows it on its cell again.
    ASSERT_TRUE(level()->marker);
    EXPECT_EQ(level()->marker->position().x, 6);
    EXPECT_EQ(level()->marker->position().z, 2);

    // After the end: the closing text again, and the selector after it once more.
    t.SetState(S::COMPLETED);
    StepSeconds(5.1);
    ASSERT_EQ(fakes.analytics->Count(GameAnalytics::TUTORIAL_COMPLETE), 1);
    ASSERT_TRUE(engine->guiController->IsLevelSelectorShown());
    engine->LoadLevelSection(0, 0);
    EXPECT_FALSE(engine->guiController->IsLevelSelectorShown());
    SkipIntro();
    EXPECT_EQ(t.state, S::COMPLETED);
    EXPECT_EQ(Text(), CLOSING);
    EXPECT_EQ(t.tutorialCanvasGroup->alpha, 1);
    StepSeconds(2);  // five seconds after the load
    EXPECT_TRUE(engine->guiController->IsLevelSelectorShown()) << "the level is no dead end";
    EXPECT_EQ(t.tutorialCanvasGroup->alpha, 0);
    EXPECT_EQ(t.state, S::COMPLETED);
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::TUTORIAL_COMPLETE), 1);  // sent once
}

}  // namespace
}  // namespace pm
