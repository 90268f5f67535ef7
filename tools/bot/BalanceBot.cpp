/*
 * Plays the game by queueing touches, one step of a small state machine a frame. Think first notes
 * new enemies and bolts, then either lets Act start something or carries the current action on
 * with its next touch, so a jump or a cast is spread over several frames. Choose ranks the
 * options: dodge, back off, cast, walk closer. The later phases read the step, slot, target and
 * aim turn that Choose and Act left behind. Finger 0 works the field and the heal button, while
 * finger 1 holds a spell button.
 */
#include "tools/bot/BalanceBot.h"

#include <cmath>
#include <deque>
#include <vector>

#include <glm/geometric.hpp>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/Engine.h"
#include "input/Controls.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistry.h"
#include "spells/AreaSpellBehaviour.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "tools/bot/ArenaReading.h"

namespace pm {
namespace {

constexpr const auto& STEPS = ArenaReading::STEPS;
// A bolt this near, flying at the player within this much of its line, is stepped out of.
constexpr float BOLT_WARNING = 8.0f;
constexpr float BOLT_LANE = 0.8f;
constexpr int HEAL_PAUSE = 60;     // frames
constexpr int FORGET_EVERY = 120;  // frames between clearing out what has gone

float Distance(GridPos a, GridPos b) {
    return ArenaReading::Distance(a, b);
}

glm::vec2 Vec(GridPos p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Positive degrees turn x toward y: (1, 0) turned by 90 becomes (0, 1).
glm::vec2 Turn(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Area spells are left out whoever cast them, and so are the player's own bolts. A bolt with no
// owner left counts as an enemy's, since null differs from the player's address.
bool IsEnemyBolt(SpellBehaviour& b, const Player& p) {
    return !dynamic_cast<AreaSpellBehaviour*>(&b) && b.owner.get() != &p;
}

}  // namespace

BalanceBot::BalanceBot(Engine& engine, const BotSkill& skill, uint32_t seed)
    : engine_(engine), scene_(engine.scene()), skill_(skill), hand_(seed) {}

// The early return comes before the frame count, so reaction times, pauses and a half-done gesture
// stand still during the intro or without a living player.
void BalanceBot::Think() {
    Player* p = engine_.player.get();
    if (!p || engine_.camera.isIntro || p->hp <= 0 || !engine_.controls) return;
    ++frame_;
    // Runs in every phase, also in the middle of a cast, so that a bolt's reaction time starts
    // when it appears and not when the bot is next idle.
    Look(*p);
    const Screen& screen = scene_.Module<Screen>();
    anchor_ = {static_cast<float>(screen.width()) / 2, static_cast<float>(screen.height()) / 2};
    if (healWait_ > 0) --healWait_;
    switch (phase_) {
        case Phase::IDLE:
            // A bolt it has seen coming is answered at once; anything else waits for its
            // next look at the field.
            if (!p->isMoving() && (frame_ >= nextLook_ || Threat(*p))) {
                // Moved on after an answered threat too, which puts off the next routine look.
                // With 12 frames between looks, a decision on frame 100 makes the next one due on
                // frame 112.
                nextLook_ = frame_ + skill_.decideEveryFrames;
                Act(*p);
            }
            break;
        case Phase::MOVE_DOWN:
            from_ = p->position;
            // Down, move and lift are queued on three successive frames, so each reaches the
            // controls in a frame of its own.
            Finger(0, TouchAction::MOVE, anchor_ + Drag(Vec(moveStep_), MOVE_DRAG));
            phase_ = Phase::MOVE_DRAGGED;
            break;
        case Phase::MOVE_DRAGGED:
            // One jump a drag: the next cell is chosen afresh where it lands.
            Up(0);
            phase_ = Phase::LANDING;
            break;
        case Phase::LANDING:
            // A drag that led to no jump ends here as well: the player is not moving, so the bot
            // is free to decide again.
            if (!p->isMoving()) phase_ = Phase::IDLE;
            break;
        case Phase::SPELL_DOWN: {
            if (!engine_.controls->isAttacking) {  // the button did not take the finger
                Up(1);
                phase_ = Phase::IDLE;
                break;
            }
            NPC* t = target_.get();
            // The area spell is aimed by where finger 0 goes down, a bolt by the drag that
            // follows. If the target is gone by now, the area spell lands on the anchor instead.
            if (slot_ == 2 && t)
                Finger(0, TouchAction::DOWN, EnemyOnScreen(*t, p->position));
            else
                Finger(0, TouchAction::DOWN, anchor_);
            phase_ = Phase::CAST_DOWN;
            break;
        }
        case Phase::CAST_DOWN:
            if (slot_ != 2) {
                NPC* t = target_.get();
                // The aim uses the target's cell of this frame, not the one it had when the cast
                // was chosen. If it has gone, the gesture is still finished, toward the next cell
                // in y, so no finger stays down.
                GridPos to = t ? t->position : p->position + GridPos{0, 1};
                Finger(0, TouchAction::MOVE,
                       anchor_ + Drag(Turn(Vec(to) - Vec(p->position), aimTurn_), CAST_DRAG));
                phase_ = Phase::CAST_DRAGGED;
                break;
            }
            // An area spell needs no drag, so its finger lifts in the frame where a bolt would be
            // dragged.
            [[fallthrough]];
        case Phase::CAST_DRAGGED:
            Up(0);
            ++casts;
            phase_ = Phase::CAST_DONE;
            break;
        case Phase::CAST_DONE:
            // The spell button is let go a frame after finger 0, so it is still held when the lift
            // that ends the aim is handled.
            Up(1);
            phase_ = Phase::IDLE;
            break;
        case Phase::TAP_DOWN:
            Up(0);
            phase_ = Phase::IDLE;
            break;
    }
}

// Can be called in any phase: the action under way is dropped and each held finger lifts where it
// last was.
void BalanceBot::LetGo() {
    for (int f = 0; f < 2; ++f)
        if (down_[static_cast<size_t>(f)]) Up(f);
    phase_ = Phase::IDLE;
}

// Only starts an action; Think carries it through. Healing comes before everything, even a dodge.
// A WAIT choice leaves the phase at IDLE.
void BalanceBot::Act(const Player& p) {
    if (WantsHeal(p)) {
        SceneObject* heal = scene_.Module<UIRegistry>().Find("ConsumeHeal");
        Button* b = heal ? heal->GetComponent<Button>() : nullptr;
        Finger(0, TouchAction::DOWN, Centre(b));
        phase_ = Phase::TAP_DOWN;
        // Keeps health that is still low from setting off another tap at the next look. It falls
        // by one a frame, so 60 lasts a second at 60 Hz.
        healWait_ = HEAL_PAUSE;
        ++heals;
        return;
    }
    Choice c = Choose(p);
    if (c.kind == Choice::Kind::MOVE) {
        moveStep_ = c.step;
        Finger(0, TouchAction::DOWN, anchor_);
        phase_ = Phase::MOVE_DOWN;
    } else if (c.kind == Choice::Kind::CAST) {
        slot_ = c.slot;
        // Drawn once a cast. Draw gives 0 up to but not including 1, so with an error of 7 degrees
        // a draw of 0.25 turns the aim by -3.5.
        aimTurn_ = skill_.aimErrorDegrees * (2.0f * Draw() - 1.0f);
        const std::array<Button*, 3> buttons = {engine_.controls->spellButton1.get(),
                                                engine_.controls->spellButton2.get(),
                                                engine_.controls->spellButton3.get()};
        Finger(1, TouchAction::DOWN, Centre(buttons[static_cast<size_t>(slot_)]));
        phase_ = Phase::SPELL_DOWN;
    }
}

// With healBelow at 0.35 and 100 full health, 34 hp asks for a heal and 35 does not. The button
// must also be there and in reach, otherwise the bot would tap in vain and spend its turn.
bool BalanceBot::WantsHeal(const Player& p) const {
    if (healWait_ > 0 || p.hp >= skill_.healBelow * p.maxHp) return false;
    SceneObject* heal = scene_.Module<UIRegistry>().Find("ConsumeHeal");
    return heal && Reachable(heal->GetComponent<Button>());
}

BalanceBot::Choice BalanceBot::Choose(const Player& p) {
    const GridPos at = p.position;
    if (std::optional<GridPos> dodge = Dodge(p)) {
        ++dodges;
        return {Choice::Kind::MOVE, *dodge};
    }
    NPC* t = NearestKnownEnemy(at);
    // Held as a Ref because the cast phases read it frames later, when the enemy may be gone.
    target_ = t;
    if (!t) return {};
    const float d = Distance(at, t->position);
    // When no neighbouring cell is better, the bot does not give up its turn but goes on to the
    // checks below.
    if (d < MIN_RANGE)
        if (std::optional<GridPos> away = StepAway(at, t->position))
            return {Choice::Kind::MOVE, *away};
    const bool inSight = d <= RANGE && Clear(at, t->position);
    // With the enemy in sight the bot holds its cell: if nothing is charged or the enemy is in
    // mid-move, it waits rather than walk closer. An enemy still appearing is not shot at but
    // approached.
    if (inSight && !t->isAppearing) {
        int slot = ChargedSlot(p, *t, d);
        if (slot >= 0 && !t->isMoving()) return {Choice::Kind::CAST, {}, slot};
        return {};
    }
    if (std::optional<GridPos> step = StepToward(at, t->position))
        return {Choice::Kind::MOVE, *step};
    return {};
}

// The area spell when it reaches and is worth it, then the freezing bolt, then the fire bolt:
// whichever is charged and has a button a finger can reach on this level.
int BalanceBot::ChargedSlot(const Player& p, const NPC& target, float distance) const {
    const std::array<Button*, 3> buttons = {engine_.controls->spellButton1.get(),
                                            engine_.controls->spellButton2.get(),
                                            engine_.controls->spellButton3.get()};
    for (int slot : {2, 1, 0}) {
        const Spell* s = p.spellSlots[static_cast<size_t>(slot)].get();
        // The cooldown value counts up to readiness: below 1 the spell is still charging.
        if (!s || s->cooldown < 1 || !Reachable(buttons[static_cast<size_t>(slot)])) continue;
        if (slot == 2 && (distance > RANGE || !WorthAnArea(target))) continue;
        return slot;
    }
    return -1;
}

void BalanceBot::Look(const Player& p) {
    // Stale sightings do no harm between clearings, since See matches only living objects; this
    // just keeps the list short.
    if (frame_ % FORGET_EVERY == 0) seen_.Prune();
    if (LevelSection* s = engine_.currentLevelSection.get())
        for (const Ref<NPC>& ref : s->npcs)
            if (const NPC* n = ref.get(); n && !n->isFriend) seen_.See(*n, frame_);
    for (SpellBehaviour* b : scene_.FindObjectsOfType<SpellBehaviour>()) {
        if (!IsEnemyBolt(*b, p)) continue;
        FirstSeen::Sighting& s = seen_.See(*b, frame_);
        if (s.decided) continue;
        // Drawn once for each bolt and kept with its sighting. A fresh draw every frame would make
        // a dodge almost certain: at a chance of 0.6, three draws already give 1 - 0.4 * 0.4 *
        // 0.4, about 0.94.
        s.answered = Draw() < skill_.dodgeChance;
        s.decided = true;
    }
}

// See also records, so a thing first met here starts its count now. With 15 reaction frames, an
// enemy first seen on frame 100 is answered from frame 115.
bool BalanceBot::Reacted(const Object& what) {
    return frame_ - seen_.See(what, frame_).frame >= skill_.reactionFrames;
}

std::optional<glm::vec2> BalanceBot::Threat(const Player& p) {
    const glm::vec2 me = Vec(p.position);
    for (SpellBehaviour* b : scene_.FindObjectsOfType<SpellBehaviour>()) {
        if (!IsEnemyBolt(*b, p) || !Reacted(*b) || !seen_.See(*b, frame_).answered) continue;
        const glm::vec3 w = b->sceneObject().position();
        const glm::vec2 to = me - glm::vec2(w.x, w.z);
        // Splits the way from bolt to player into a part along the flight and a part across it,
        // which holds for a flight vector of length one. A bolt at (0, 0) flying (1, 0) at a
        // player at (5, 0.5) has 5 ahead and 0.5 aside, within 8 and 0.8, so it is a threat. Zero
        // or less ahead means it has already passed.
        const float ahead = glm::dot(to, b->vector);
        if (ahead <= 0 || ahead > BOLT_WARNING) continue;
        const glm::vec2 side = to - b->vector * ahead;
        if (glm::length(side) > BOLT_LANE) continue;
        return b->vector;
    }
    return std::nullopt;
}

float BalanceBot::Draw() {
    // Keeps the upper 24 of 32 bits, which a float holds exactly, so the result never rounds up to
    // 1.
    return static_cast<float>(hand_() >> 8) / static_cast<float>(1u << 24);
}

// Burning ground never counts as a hit, so it spends accuracy: it is kept for an enemy that
// takes many bolts or stands by another.
bool BalanceBot::WorthAnArea(const NPC& target) const {
    if (target.hp >= AREA_HP) return true;
    LevelSection* s = engine_.currentLevelSection.get();
    if (!s) return false;
    for (const Ref<NPC>& ref : s->npcs) {
        const NPC* n = ref.get();
        if (n && n != &target && n->hp > 0 && !n->isFriend &&
            Distance(n->position, target.position) <= AREA_NEIGHBOUR)
            return true;
    }
    return false;
}

std::optional<GridPos> BalanceBot::Dodge(const Player& p) {
    const std::optional<glm::vec2> threat = Threat(p);
    if (!threat) return std::nullopt;
    const glm::vec2 along = *threat;
    std::optional<GridPos> best;
    int bestDanger = 1 << 20;
    // For a bolt flying along (1, 0), a step of (0, 1) has a dot product of 0 and stays, while (1,
    // 0) has 1 and drops out. If no step is left, Choose goes on as though no bolt were coming.
    for (GridPos step : STEPS) {
        // Sideways out of the lane, never along it.
        if (std::fabs(glm::dot(Vec(step), along)) > 0.7f) continue;
        GridPos c = p.position + step;
        if (!Walkable(c, p.position) || c == p.position) continue;
        // Among equally dangerous cells the first in STEPS wins.
        if (int danger = Danger(c); danger < bestDanger) {
            bestDanger = danger;
            best = step;
        }
    }
    return best;
}

int BalanceBot::Danger(GridPos c) const {
    LevelSection* s = engine_.currentLevelSection.get();
    int danger = 0;
    if (!s) return danger;
    for (const Ref<NPC>& ref : s->npcs) {
        const NPC* n = ref.get();
        if (n && n->hp > 0 && !n->isFriend && Distance(c, n->position) < MIN_RANGE) ++danger;
    }
    return danger;
}

NPC* BalanceBot::NearestKnownEnemy(GridPos at) {
    LevelSection* s = engine_.currentLevelSection.get();
    if (!s) return nullptr;
    NPC* best = nullptr;
    for (const Ref<NPC>& ref : s->npcs) {
        NPC* n = ref.get();
        if (!n || n->hp <= 0 || n->isFriend || !Reacted(*n)) continue;
        if (!best || Distance(at, n->position) < Distance(at, best->position)) best = n;
    }
    return best;
}

bool BalanceBot::Walkable(GridPos c, GridPos self) const {
    return ArenaReading::Walkable(engine_, c, self);
}

bool BalanceBot::Clear(GridPos a, GridPos b) const {
    return ArenaReading::Clear(engine_, a, b);
}

std::optional<GridPos> BalanceBot::StepAway(GridPos at, GridPos enemy) const {
    std::optional<GridPos> best;
    // Starting from the present distance means a step must gain ground even after paying 2 for
    // each enemy near the new cell. From 1 cell away, a free cell at distance 2 scores 2 and wins;
    // with another enemy beside it, it scores 0 and loses.
    float bestScore = Distance(at, enemy);
    for (GridPos step : STEPS) {
        GridPos c = at + step;
        if (!Walkable(c, at) || c == at) continue;
        const float score = Distance(c, enemy) - 2.0f * static_cast<float>(Danger(c));
        if (score > bestScore) {
            best = step;
            bestScore = score;
        }
    }
    return best;
}

// The first step of a shortest walk to a safe cell that sees the enemy within range.
std::optional<GridPos> BalanceBot::StepToward(GridPos at, GridPos enemy) const {
    return ArenaReading::FirstStepToward(engine_, at, [&](GridPos c) {
        const float d = Distance(c, enemy);
        return d >= MIN_RANGE && d <= RANGE && Danger(c) == 0 && Clear(c, enemy);
    });
}

bool BalanceBot::Reachable(Button* b) const {
    return b && scene_.Module<EventSystem>().ButtonAt(Centre(b)) == b;
}

glm::vec2 BalanceBot::Centre(Button* b) const {
    if (!b) return anchor_;
    return RectTransform::Of(b->sceneObject()).screenCenter();
}

// The screen drag the controls turn into `grid`: the camera's turn undone.
glm::vec2 BalanceBot::Drag(glm::vec2 grid, int length) const {
    const float l = std::hypot(grid.x, grid.y);
    // A target in the player's own cell gives no direction and would divide by zero, so the drag
    // goes straight up.
    if (l == 0) return {0.0f, static_cast<float>(length)};
    // Scales to the drag length whatever the distance: (3, 4) with length 120 becomes (72, 96)
    // before the camera's turn.
    const glm::vec2 n = grid / l * static_cast<float>(length);
    const glm::vec2 s = Controls::TurnByCamera(n, -engine_.controls->CameraTurn());
    return {std::round(s.x), std::round(s.y)};
}

// Where the finger taps for the area spell: the enemy, turned about the player's cell by the
// aim error.
glm::vec2 BalanceBot::EnemyOnScreen(const NPC& n, GridPos from) const {
    const Camera* camera = Camera::main(scene_);
    if (!camera) return anchor_;
    glm::vec3 w = n.sceneObject().position();
    // Grid y is world z. Only the offset on the ground is turned; the height stays the enemy's
    // own.
    const glm::vec2 off = Turn(glm::vec2(w.x, w.z) - Vec(from), aimTurn_);
    w.x = static_cast<float>(from.x) + off.x;
    w.z = static_cast<float>(from.y) + off.y;
    const glm::vec3 p = camera->WorldToScreenPoint(w);
    return {std::round(p.x), std::round(p.y)};
}

// Positions are the platform's bottom-left pixels, as the controls read them.
void BalanceBot::Finger(int finger, TouchAction action, glm::vec2 at) {
    scene_.Module<Input>().QueueTouch(finger, action, at.x, at.y);
    const size_t f = static_cast<size_t>(finger);
    // Mirrors what has been queued, so that LetGo knows which fingers to lift and Up knows where.
    down_[f] = action == TouchAction::DOWN || action == TouchAction::MOVE;
    at_[f] = at;
}

// Lifting at the last position adds no movement to the drag.
void BalanceBot::Up(int finger) {
    Finger(finger, TouchAction::UP, at_[static_cast<size_t>(finger)]);
}

}  // namespace pm
