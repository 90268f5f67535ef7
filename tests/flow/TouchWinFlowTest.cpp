// Levels won with touches alone: a small bot drags a finger to jump from cell to cell, and
// holds the first spell button with a second finger while a drag fires a bolt at the enemy.
// Its touches are recorded as a --script, and the real binary replaying them headless must
// win the same way and end in the same state. The recording of level 1 is the one that
// tests/e2e/touch_win.sh replays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "input/Controls.h"
#include "level/LevelArea.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "spells/Spell.h"
#include "support/GameFixture.h"
#include "support/ScriptRecorder.h"

namespace pm {
namespace {

using Json = nlohmann::json;

// The fixture's seed and clock, as the binary is told them on its command line.
constexpr uint32_t FIXTURE_SEED = 20261223u;  // the e2e replay passes this one too
constexpr const char* CLOCK = "2026-12-23T10:00:00";
constexpr int WIDTH = 1280, HEIGHT = 720;
// Frames run after the last touch: the last bolt lands and the counter settles.
constexpr int TAIL_FRAMES = 120;
// Three minutes of game time is far more than a win takes.
constexpr int MAX_FRAMES = 3 * 60 * 60;
constexpr const char* COMMITTED_SCRIPT = "tests/e2e/data/level1_touch_win.json";

const std::array<GridPos, 4> STEPS = {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}};

float Distance(GridPos a, GridPos b) {
    return std::hypot(static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y));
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

    TouchBot(Engine& engine, test::ScriptRecorder& recorder)
        : engine_(engine), recorder_(recorder) {}

    int casts = 0;         // drags that fired a bolt
    int refusedCasts = 0;  // casts that fired nothing (the button missed, or still recharging)
    int moveDrags = 0;
    int blockedDrags = 0;  // the cell was taken before the drag went out
    int jumps = 0;
    int wrongWayJumps = 0;  // drags that jumped elsewhere than the grid direction meant

    // Called after every frame; what it touches applies in the next one.
    void Think() {
        Player* p = engine_.player.get();
        if (!p || engine_.isIntro || p->hp <= 0) return;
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
        anchor_ = {WIDTH / 2, HEIGHT / 2};
        Button* b = engine_.controls->spellButton1.get();
        const glm::vec2 c = RectTransform::Of(b->sceneObject()).screenCenter();
        button_ = {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y))};
    }

    void Finger(int finger, TouchAction action, glm::ivec2 at) {
        recorder_.Touch(finger, action, at);
        const size_t f = static_cast<size_t>(finger);
        down_[f] = action == TouchAction::DOWN || action == TouchAction::MOVE;
        at_[f] = at;
    }
    // A finger lifts where it is.
    void Up(int finger) { Finger(finger, TouchAction::UP, at_[static_cast<size_t>(finger)]); }

    void Lift() {
        Up(0);
        phase_ = Phase::LANDING;
    }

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
        const float d = Distance(at, t->position);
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

    NPC* NearestEnemy(GridPos at) const {
        LevelSection* s = engine_.currentLevelSection.get();
        if (!s) return nullptr;
        NPC* best = nullptr;
        for (const Ref<NPC>& ref : s->npcs) {
            NPC* n = ref.get();
            if (!n || n->hp <= 0 || n->isFriend) continue;
            if (!best || Distance(at, n->position) < Distance(at, best->position)) best = n;
        }
        return best;
    }

    bool Walkable(GridPos c, GridPos self) const {
        LevelSection* s = engine_.currentLevelSection.get();
        return c == self || (s && s->CanMoveTo(c));
    }

    // No obstacle on the way of a bolt from `a` to `b`: points along the line, widened by a
    // margin for the bolt's size, fall on no cell that holds anything but a character.
    bool Clear(GridPos a, GridPos b) const {
        LevelSection* s = engine_.currentLevelSection.get();
        if (!s || !s->area) return false;
        const glm::vec2 from(static_cast<float>(a.x), static_cast<float>(a.y));
        const glm::vec2 to(static_cast<float>(b.x), static_cast<float>(b.y));
        const float margin = 0.3f;
        for (int i = 1; i < 40; ++i) {
            const glm::vec2 q = from + (to - from) * (static_cast<float>(i) / 40.0f);
            for (glm::vec2 o : {glm::vec2(-margin, -margin), glm::vec2(margin, -margin),
                                glm::vec2(-margin, margin), glm::vec2(margin, margin)}) {
                GridPos cell{static_cast<int>(std::lround(q.x + o.x)),
                             static_cast<int>(std::lround(q.y + o.y))};
                MapObject* m = s->area->Inside(cell) ? s->area->MapObjectAt(cell) : nullptr;
                if (m && !dynamic_cast<Character*>(m)) return false;
            }
        }
        return true;
    }

    std::optional<GridPos> StepAway(GridPos at, GridPos enemy) const {
        std::optional<GridPos> best;
        float bestDistance = Distance(at, enemy);
        for (GridPos step : STEPS) {
            GridPos c = at + step;
            if (!Walkable(c, at) || c == at) continue;
            if (Distance(c, enemy) > bestDistance) {
                best = step;
                bestDistance = Distance(c, enemy);
            }
        }
        return best;
    }

    // The first step of a shortest walk to a cell that sees the enemy within range.
    std::optional<GridPos> StepToward(GridPos at, GridPos enemy) const {
        LevelSection* s = engine_.currentLevelSection.get();
        if (!s || !s->area) return std::nullopt;
        const int w = s->area->width, h = s->area->height;
        std::vector<int> firstStep(static_cast<size_t>(w * h), -1);
        auto index = [w](GridPos c) { return static_cast<size_t>(c.y * w + c.x); };
        std::deque<GridPos> open{at};
        firstStep[index(at)] = 4;  // the start
        while (!open.empty()) {
            GridPos c = open.front();
            open.pop_front();
            const float d = Distance(c, enemy);
            if (!(c == at) && d >= MIN_RANGE && d <= RANGE && Clear(c, enemy))
                return STEPS[static_cast<size_t>(firstStep[index(c)])];
            for (size_t k = 0; k < STEPS.size(); ++k) {
                GridPos n = c + STEPS[k];
                if (!s->area->Inside(n) || firstStep[index(n)] != -1 || !Walkable(n, at)) continue;
                firstStep[index(n)] = c == at ? static_cast<int>(k) : firstStep[index(c)];
                open.push_back(n);
            }
        }
        return std::nullopt;
    }

    Engine& engine_;
    test::ScriptRecorder& recorder_;
    bool ready_ = false;
    Phase phase_ = Phase::IDLE;
    glm::ivec2 anchor_{0}, button_{0};
    std::array<bool, 2> down_{false, false};
    std::array<glm::ivec2, 2> at_{glm::ivec2(0), glm::ivec2(0)};
    GridPos moveStep_{}, from_{};
    Ref<NPC> target_;
};

// A level position (as `--level` takes it) and a seed for the random source.
struct Game {
    int level;
    uint32_t seed;
};

void PrintTo(const Game& g, std::ostream* os) {
    *os << "level " << g.level << ", seed " << g.seed;
}

std::string GameName(const ::testing::TestParamInfo<Game>& info) {
    return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
}

class TouchWinFlowTest : public test::GameFixture, public ::testing::WithParamInterface<Game> {
protected:
    TouchWinFlowTest() {
        // As the binary starts: the seed fixed, then the source seeded (with it), and the
        // clock read from the same text the binary is given.
        Random::SetFixedSeed(GetParam().seed);
        Random::InitState(0);
        Time::SetClockStart(Time::ParseDateTime(CLOCK));
    }

    struct Outcome {
        int winFrame = -1;    // the frame in which the last enemy died; -1 when not won
        int deathFrame = -1;  // the frame in which the player died; -1 when alive
        int framesRun = 0;
    };

    // The level as `--level` starts it, played by the bot until won, then run on until
    // TAIL_FRAMES after the last touch, so that a replay knows how long to run.
    Outcome Play(TouchBot& bot) {
        engine->SetStartLevel(GetParam().level, 0);
        Outcome out;
        while (out.framesRun < MAX_FRAMES) {
            Step();
            ++out.framesRun;
            LevelSection* s = level();
            Player* p = engine->player.get();
            if (!s || !p || p->hp <= 0) {
                out.deathFrame = static_cast<int>(Time::frameCount());
                return out;
            }
            if (s->finishTime > 0) {
                out.winFrame = static_cast<int>(Time::frameCount());
                break;
            }
            bot.Think();
        }
        if (out.winFrame < 0) return out;
        bot.LetGo();
        while (out.framesRun < recorder.lastFrame() + 1 + TAIL_FRAMES) {
            Step();
            ++out.framesRun;
        }
        return out;
    }

    static std::filesystem::path SourceRoot() {
        return std::filesystem::path(PEBBLEMOOR_ASSETS).parent_path();
    }

    // Runs the real binary headless with this test's seed, clock and screen; its exit status.
    int RunBinary(const std::string& script, int frames, const std::string& dump,
                  const std::string& output) {
        std::ostringstream cmd;
        cmd << "'" << PEBBLEMOOR_BINARY << "' --headless --level " << GetParam().level << " --seed "
            << GetParam().seed << " --clock " << CLOCK << " --window " << WIDTH << "x" << HEIGHT
            << " --frames " << frames << " --assets '" << PEBBLEMOOR_ASSETS << "' --data-dir '"
            << (work.path() / "data").string() << "' --script '" << script << "' --dump-state '"
            << dump << "' >'" << output << "' 2>&1";
        const int status = std::system(cmd.str().c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::ScriptRecorder recorder{scene};
    test::TempDir work;
};

using TouchWinFlowTestPlay = TouchWinFlowTest;

TEST_P(TouchWinFlowTestPlay, TouchesAloneWinTheLevel) {
    Build();
    TouchBot bot(*engine, recorder);
    const Outcome out = Play(bot);
    ASSERT_EQ(out.deathFrame, -1) << "the player died; " << bot.casts << " bolts fired";
    ASSERT_GE(out.winFrame, 0) << "not won in " << MAX_FRAMES << " frames; " << bot.casts
                               << " bolts fired, " << level()->numberOfEnemiesKilled << " kills";
    EXPECT_GT(level()->numberOfEnemies, 0);
    EXPECT_EQ(level()->numberOfEnemiesKilled, level()->numberOfEnemies);
    EXPECT_GT(engine->player->hp, 0);
    // A bolt takes half an enemy's health at most.
    EXPECT_GE(bot.casts, 2 * level()->numberOfEnemies);
    EXPECT_EQ(bot.refusedCasts, 0);  // the bot waits for the recharge before it drags
    // Every drag that went out toward a free cell jumped there.
    EXPECT_GE(bot.jumps, bot.moveDrags - bot.blockedDrags);
    EXPECT_EQ(bot.wrongWayJumps, 0);
    // Nothing but the two fingers, every one of them lifted at the end.
    std::array<int, 2> balance{0, 0};
    for (const auto& e : recorder.events()) {
        ASSERT_LE(e.finger, 1);
        balance[static_cast<size_t>(e.finger)] += e.action == TouchAction::DOWN ? 1
                                                  : e.action == TouchAction::UP ? -1
                                                                                : 0;
    }
    EXPECT_EQ(balance, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(scene.Module<Input>().touches().empty());
    EXPECT_FALSE(engine->controls->HasActiveTouch());
    // Where the fingers went: the drags on the open play field, the hold on the spell button.
    EXPECT_FALSE(UI::IsPointerOverUI(scene, glm::vec2(bot.anchor())));
    EXPECT_EQ(scene.Module<EventSystem>().ButtonAt(glm::vec2(bot.button())),
              engine->controls->spellButton1.get());
    std::printf(
        "[ bot      ] level %d, seed %u: won at frame %d with %d bolts, %d move drags, %d jumps, "
        "%zu touches, hp %.0f left\n",
        GetParam().level, GetParam().seed, out.winFrame, bot.casts, bot.moveDrags, bot.jumps,
        recorder.events().size(), engine->player->hp);
}

// Level 1 with the enemies at other cells and times: the fixture's seed and a few where the
// bot walks more. Levels 4 and 7 turn the camera by 90 and 15 degrees, so the drags must be
// turned back to jump and aim the right way.
INSTANTIATE_TEST_SUITE_P(Games, TouchWinFlowTestPlay,
                         ::testing::Values(Game{1, FIXTURE_SEED}, Game{1, 8}, Game{1, 19},
                                           Game{1, 57}, Game{4, FIXTURE_SEED},
                                           Game{7, FIXTURE_SEED}),
                         GameName);

using TouchWinFlowTestReplay = TouchWinFlowTest;

TEST_P(TouchWinFlowTestReplay, TheBinaryReplaysTheRecordedTouchesToTheSameWin) {
    Build();
    TouchBot bot(*engine, recorder);
    const Outcome out = Play(bot);
    ASSERT_GE(out.winFrame, 0);
    ASSERT_GT(bot.jumps, 0);  // the script walks as well as casts
    const std::string inProcess = DumpState(scene, out.framesRun);

    const std::string script = (work.path() / "script.json").string();
    const std::string dump = (work.path() / "state.json").string();
    const std::string output = (work.path() / "out.txt").string();
    ASSERT_TRUE(recorder.Write(script));
    ASSERT_EQ(RunBinary(script, out.framesRun, dump, output), 0) << ReadFile(output);

    Json binary = Json::parse(ReadFile(dump), nullptr, false);
    ASSERT_FALSE(binary.is_discarded()) << ReadFile(dump);
    ASSERT_TRUE(binary["level"].is_object()) << binary.dump(2);
    const Json& lv = binary["level"];
    EXPECT_EQ(lv["index"], GetParam().level);
    EXPECT_GT(lv["numberOfEnemies"].get<int>(), 0);
    EXPECT_EQ(lv["numberOfEnemiesKilled"], lv["numberOfEnemies"]);
    EXPECT_GT(lv["finishTime"].get<double>(), 0);
    EXPECT_GT(binary["player"]["hp"].get<double>(), 0);
    // Frame for frame the same game: the whole snapshot agrees.
    EXPECT_EQ(binary, Json::parse(inProcess)) << "binary:\n"
                                              << binary.dump(2) << "\nin process:\n"
                                              << inProcess;

    // PEBBLEMOOR_RECORD=1 refreshes the script that the e2e test replays with the fixture's seed.
    const char* record = std::getenv("PEBBLEMOOR_RECORD");
    if (GetParam().level == 1 && GetParam().seed == FIXTURE_SEED && record &&
        std::string(record) == "1") {
        const std::filesystem::path target = SourceRoot() / COMMITTED_SCRIPT;
        std::filesystem::create_directories(target.parent_path());
        ASSERT_TRUE(recorder.Write(target.string())) << target;
        std::printf("[ recorded ] %s: %zu touches, run %d frames\n", target.string().c_str(),
                    recorder.events().size(), out.framesRun);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, TouchWinFlowTestReplay,
                         ::testing::Values(Game{1, FIXTURE_SEED}, Game{1, 19},
                                           Game{4, FIXTURE_SEED}),
                         GameName);

}  // namespace
}  // namespace pm
