// A player made of touches: it drags a finger on the play field to jump from cell to cell and
// holds the first spell button with a second finger while a drag fires a bolt at the nearest
// enemy, each touch written down by a ScriptRecorder so the real binary can replay the game.
//   test::TouchBot bot(*engine, recorder);
//   while (!won) { Step(); bot.Think(); }
//   bot.LetGo();
// A test with moves of its own (the tutorial's steps) plays them through the bot's fingers
// (Finger, Up, Drag, Centre) and leaves Think alone.
#pragma once

#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/Engine.h"
#include "input/Controls.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"
#include "platform/core/Screen.h"
#include "platform/input/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "spells/Spell.h"
#include "support/ScriptRecorder.h"
#include "tools/bot/ArenaReading.h"

namespace pm::test {

inline constexpr const auto& BOT_STEPS = ArenaReading::STEPS;

inline float BotDistance(GridPos a, GridPos b) {
    return ArenaReading::Distance(a, b);
}

// Plays the level with touches only, deciding after each frame what the fingers do in the
// next one. Finger 0 drags on the play field; finger 1 holds the first spell button.
class TouchBot {
public:
    // Bolts go out from two to six cells away: near enough to land before the enemy's next
    // jump, far enough for the enemy's aim, off by an angle, to miss more often than not.
    static constexpr float RANGE = 6;
    static constexpr float MIN_RANGE = 2;
    static constexpr int MOVE_DRAG = 80;   // pixels: twice the swipe threshold
    static constexpr int CAST_DRAG = 120;  // pixels: long enough to aim finely

    TouchBot(Engine& engine, ScriptRecorder& recorder) : engine_(engine), recorder_(recorder) {}

    int casts = 0;         // drags that fired a bolt
    int refusedCasts = 0;  // casts that fired nothing (the button missed, or still recharging)
    int moveDrags = 0;
    int blockedDrags = 0;  // the cell was taken before the drag went out
    int jumps = 0;
    int wrongWayJumps = 0;  // drags that jumped elsewhere than the grid direction meant

    // Called after every frame; what it touches applies in the next one.
    void Think() {
        Player* p = engine_.player.get();
        if (!p || engine_.camera.isIntro || p->hp <= 0) return;
        if (!ready_) Prepare();
        switch (phase_) {
            case Phase::IDLE:
                if (!p->isMoving()) Act(*p);
                break;
            case Phase::MOVE_DOWN:
                from_ = p->position;
                Finger(0, TouchAction::MOVE, anchor_ + Drag(moveStep_, MOVE_DRAG));
                phase_ = Phase::MOVE_DRAGGED;
                break;
            case Phase::MOVE_DRAGGED:
                if (p->position == from_) {  // the cell was taken meanwhile
                    ++blockedDrags;
                    Lift();
                    break;
                }
                ++jumps;
                if (!(p->position - from_ == moveStep_)) ++wrongWayJumps;
                from_ = p->position;
                phase_ = Phase::MOVE_HELD;
                [[fallthrough]];
            case Phase::MOVE_HELD:
                HoldOrLift(*p);
                break;
            case Phase::LANDING:
                if (!p->isMoving()) phase_ = Phase::IDLE;
                break;
            case Phase::SPELL_DOWN:
                if (!engine_.controls->isAttacking) {  // the button did not take the finger
                    ++refusedCasts;
                    Up(1);
                    phase_ = Phase::IDLE;
                    break;
                }
                Finger(0, TouchAction::DOWN, anchor_);
                phase_ = Phase::CAST_DOWN;
                break;
            case Phase::CAST_DOWN:
                Finger(0, TouchAction::MOVE, anchor_ + Aim(*p));
                phase_ = Phase::CAST_DRAGGED;
                break;
            case Phase::CAST_DRAGGED:
                if (p->spellSlots[0]->cooldown < 1)
                    ++casts;
                else
                    ++refusedCasts;
                Up(0);
                phase_ = Phase::CAST_LIFTED;
                break;
            case Phase::CAST_LIFTED:
                Up(1);
                phase_ = Phase::IDLE;
                break;
        }
    }

    // Lifts whatever is down; the bot does nothing more after this.
    void LetGo() {
        for (int f = 0; f < 2; ++f)
            if (down_[static_cast<size_t>(f)]) Up(f);
        phase_ = Phase::IDLE;
    }

    glm::ivec2 anchor() const { return anchor_; }
    glm::ivec2 button() const { return button_; }

    // --- the fingers: what they touch applies in the next frame, in bottom-left pixels
    void Finger(int finger, TouchAction action, glm::ivec2 at) {
        recorder_.Touch(finger, action, at);
        const size_t f = static_cast<size_t>(finger);
        down_[f] = action == TouchAction::DOWN || action == TouchAction::MOVE;
        at_[f] = at;
    }
    // A finger lifts where it is.
    void Up(int finger) { Finger(finger, TouchAction::UP, at_[static_cast<size_t>(finger)]); }
    bool IsDown(int finger) const { return down_[static_cast<size_t>(finger)]; }

    // The screen drag that the controls turn into `grid` (a direction on the grid): the
    // camera's turn undone, in whole pixels.
    glm::ivec2 Drag(glm::vec2 grid, int length) const {
        const glm::vec2 n = grid / std::hypot(grid.x, grid.y) * static_cast<float>(length);
        const glm::vec2 s = Controls::TurnByCamera(n, -engine_.controls->CameraTurn());
        return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
    }
    glm::ivec2 Drag(GridPos step, int length) const {
        return Drag(glm::vec2(static_cast<float>(step.x), static_cast<float>(step.y)), length);
    }

    // The whole pixel at the middle of a UI element, where a finger presses it.
    static glm::ivec2 Centre(const Component& element) {
        const glm::vec2 c = RectTransform::Of(element.sceneObject()).screenCenter();
        return {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y))};
    }

private:
    enum class Phase {
        IDLE,
        MOVE_DOWN,     // finger 0 went down; it drags next
        MOVE_DRAGGED,  // the drag went out; the jump began unless the cell was taken
        MOVE_HELD,     // held while the jumps go the right way
        LANDING,       // lifted; the last jump lands
        SPELL_DOWN,    // finger 1 went down on the spell button
        CAST_DOWN,     // finger 0 went down; it drags toward the enemy next
        CAST_DRAGGED,  // the drag went out and fired, or was refused
        CAST_LIFTED,   // finger 0 lifted; finger 1 lets go of the button next
    };
    struct Choice {
        enum class Kind { WAIT, MOVE, CAST } kind = Kind::WAIT;
        GridPos step{};
    };

    // Once the play controls are up: where the fingers go.
    void Prepare() {
        ready_ = true;
        // Drags start in the middle of the screen, which the HUD leaves free for the play.
        const Screen& screen = engine_.scene().Module<Screen>();
        anchor_ = {screen.width() / 2, screen.height() / 2};
        button_ = Centre(*engine_.controls->spellButton1.get());
    }

    void Lift() {
        Up(0);
        phase_ = Phase::LANDING;
    }

    glm::ivec2 Aim(const Player& p) const {
        const NPC* t = target_.get();
        GridPos to = t ? t->position : p.position + GridPos{0, 1};
        return Drag(glm::vec2(static_cast<float>(to.x - p.position.x),
                              static_cast<float>(to.y - p.position.y)),
                    CAST_DRAG);
    }

    void Act(const Player& p) {
        Choice c = Choose(p);
        if (c.kind == Choice::Kind::MOVE) {
            moveStep_ = c.step;
            ++moveDrags;
            Finger(0, TouchAction::DOWN, anchor_);
            phase_ = Phase::MOVE_DOWN;
        } else if (c.kind == Choice::Kind::CAST) {
            Finger(1, TouchAction::DOWN, button_);
            phase_ = Phase::SPELL_DOWN;
        }
    }

    // While jumping, the drag stays out as long as the next cell would be chosen the same way;
    // otherwise it lifts and the current jump is the last.
    void HoldOrLift(const Player& p) {
        Choice c = Choose(p);
        if (c.kind == Choice::Kind::MOVE && c.step == moveStep_) {
            if (!(p.position == from_)) {
                ++jumps;
                if (!(p.position - from_ == moveStep_)) ++wrongWayJumps;
                from_ = p.position;
            }
            if (p.isMoving()) return;  // chained, or about to be
        }
        Lift();
    }

    // Keep two cells from the nearest enemy, fire when it stands in sight and in range, walk
    // toward a cell from which it would be. During a jump the player already holds the cell it
    // lands on, so this reads as the choice made there.
    Choice Choose(const Player& p) {
        const GridPos at = p.position;
        NPC* t = NearestEnemy(at);
        target_ = t;
        if (!t) return {};
        const float d = BotDistance(at, t->position);
        if (d < MIN_RANGE) {
            if (std::optional<GridPos> away = StepAway(at, t->position))
                return {Choice::Kind::MOVE, *away};
        }
        const bool inSight = d <= RANGE && Clear(at, t->position);
        if (inSight && (d >= MIN_RANGE || !StepAway(at, t->position))) {
            const bool ready = p.spellSlots[0] && p.spellSlots[0]->cooldown >= 1;
            if (ready && !t->isMoving() && !t->isAppearing && !p.isMoving())
                return {Choice::Kind::CAST, {}};
            return {};
        }
        if (std::optional<GridPos> step = StepToward(at, t->position))
            return {Choice::Kind::MOVE, *step};
        return {};
    }

    NPC* NearestEnemy(GridPos at) const { return ArenaReading::NearestEnemy(engine_, at); }
    bool Walkable(GridPos c, GridPos self) const {
        return ArenaReading::Walkable(engine_, c, self);
    }
    bool Clear(GridPos a, GridPos b) const { return ArenaReading::Clear(engine_, a, b); }

    std::optional<GridPos> StepAway(GridPos at, GridPos enemy) const {
        std::optional<GridPos> best;
        float bestDistance = BotDistance(at, enemy);
        for (GridPos step : BOT_STEPS) {
            GridPos c = at + step;
            if (!Walkable(c, at) || c == at) continue;
            if (BotDistance(c, enemy) > bestDistance) {
                best = step;
                bestDistance = BotDistance(c, enemy);
            }
        }
        return best;
    }

    // The first step of a shortest walk to a cell that sees the enemy within range.
    std::optional<GridPos> StepToward(GridPos at, GridPos enemy) const {
        return ArenaReading::FirstStepToward(engine_, at, [&](GridPos c) {
            const float d = BotDistance(c, enemy);
            return d >= MIN_RANGE && d <= RANGE && Clear(c, enemy);
        });
    }

    Engine& engine_;
    ScriptRecorder& recorder_;
    bool ready_ = false;
    Phase phase_ = Phase::IDLE;
    glm::ivec2 anchor_{0}, button_{0};
    std::array<bool, 2> down_{false, false};
    std::array<glm::ivec2, 2> at_{glm::ivec2(0), glm::ivec2(0)};
    GridPos moveStep_{}, from_{};
    Ref<NPC> target_;
};

}  // namespace pm::test
