// A fair headless player for balance runs. It plays through the touch model only: a finger
// dragged on the play field jumps from cell to cell, a second finger holds a spell button
// while the first drags a fire or freezing bolt toward an enemy or, with the area spell held,
// taps the enemy; a tap on the heal button drinks a heal. It keeps its distance, steps out of
// the way of enemy bolts and prefers cells no enemy stands next to. How quickly and how well it
// does so is its skill: it answers a new enemy or bolt only after its reaction time, turns
// each cast by up to its aim error and looks afresh only every so many frames. Same seed and
// skill, same game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include <glm/vec2.hpp>

#include "level/GridPos.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "tools/bot/BotSkill.h"
#include "tools/bot/FirstSeen.h"

namespace pm {

class Button;
class Engine;
class NPC;
class Player;
class Scene;

class BalanceBot {
public:
    static constexpr float RANGE = 6;           // cells: bolts go out from here
    static constexpr float MIN_RANGE = 2;       // cells: nearer enemies make it back off
    static constexpr int MOVE_DRAG = 80;        // pixels: twice the swipe threshold
    static constexpr int CAST_DRAG = 120;       // pixels: long enough to aim finely
    static constexpr float AREA_HP = 60;        // an enemy this healthy is worth burning ground
    static constexpr float AREA_NEIGHBOUR = 2;  // cells: or one with another enemy this near

    // `seed` feeds the bot's own hand (its aim error, its choice to dodge), never the game's.
    BalanceBot(Engine& engine, const BotSkill& skill, uint32_t seed);

    int casts = 0;   // spells that went out
    int dodges = 0;  // steps taken out of a bolt's way
    int heals = 0;   // heal buttons tapped

    // After every frame; what it touches applies in the next one.
    void Think();
    // Lifts every finger that is down.
    void LetGo();

private:
    enum class Phase {
        IDLE,
        MOVE_DOWN,
        MOVE_DRAGGED,
        LANDING,
        SPELL_DOWN,  // finger 1 on a spell button
        CAST_DOWN,   // finger 0 down; a drag (bolts) or a lift (area) next
        CAST_DRAGGED,
        CAST_DONE,  // finger 0 lifted; finger 1 lets go next
        TAP_DOWN,   // finger 0 on the heal button
    };
    struct Choice {
        enum class Kind { WAIT, MOVE, CAST } kind = Kind::WAIT;
        GridPos step{};
        int slot = 0;
    };

    void Act(const Player& p);
    // Notes every enemy and enemy bolt on the field, so that each is answered only once the
    // reaction time has passed since it came.
    void Look(const Player& p);
    bool Reacted(const Object& what);
    // The flight of an enemy bolt coming at the player that the bot has seen in time and
    // chosen to answer; none when there is no such bolt.
    std::optional<glm::vec2> Threat(const Player& p);
    float Draw();
    Choice Choose(const Player& p);
    std::optional<GridPos> Dodge(const Player& p);
    std::optional<GridPos> StepAway(GridPos at, GridPos enemy) const;
    std::optional<GridPos> StepToward(GridPos at, GridPos enemy) const;
    // The nearest living enemy that the bot has seen for its reaction time.
    NPC* NearestKnownEnemy(GridPos at);
    bool Walkable(GridPos c, GridPos self) const;
    bool Clear(GridPos a, GridPos b) const;
    // Enemies standing next to a cell: the fewer, the safer the cell.
    int Danger(GridPos c) const;
    // Whether a finger at the button's centre reaches that very button.
    bool Reachable(Button* b) const;
    glm::vec2 Centre(Button* b) const;
    int ChargedSlot(const Player& p, const NPC& target, float distance) const;
    bool WorthAnArea(const NPC& target) const;
    bool WantsHeal(const Player& p) const;

    glm::vec2 Drag(glm::vec2 grid, int length) const;
    glm::vec2 EnemyOnScreen(const NPC& n, GridPos from) const;
    void Finger(int finger, TouchAction action, glm::vec2 at);
    void Up(int finger);

    Engine& engine_;
    Scene& scene_;
    BotSkill skill_;
    std::mt19937 hand_;
    FirstSeen seen_;
    int frame_ = 0;
    int nextLook_ = 0;   // frame of the next fresh decision
    float aimTurn_ = 0;  // degrees the cast under way leaves the true line by
    Phase phase_ = Phase::IDLE;
    glm::vec2 anchor_{0.0f};
    std::array<bool, 2> down_{false, false};
    std::array<glm::vec2, 2> at_{glm::vec2(0.0f), glm::vec2(0.0f)};
    GridPos moveStep_{}, from_{};
    int slot_ = 0;
    int healWait_ = 0;  // frames before another heal tap
    Ref<NPC> target_;
};

}  // namespace pm
