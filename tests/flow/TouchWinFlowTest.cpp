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
#include "support/GameBinary.h"
#include "support/GameFixture.h"
#include "support/ScriptRecorder.h"
#include "support/TouchBot.h"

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
    Outcome Play(test::TouchBot& bot) {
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
        return test::RunHeadlessGame({.level = std::to_string(GetParam().level),
                                      .seed = GetParam().seed,
                                      .clock = CLOCK,
                                      .width = WIDTH,
                                      .height = HEIGHT,
                                      .frames = frames,
                                      .dataDir = work.path() / "data",
                                      .script = script,
                                      .dump = dump,
                                      .output = output});
    }

    test::ScriptRecorder recorder{scene};
    test::TempDir work;
};

using TouchWinFlowTestPlay = TouchWinFlowTest;

TEST_P(TouchWinFlowTestPlay, TouchesAloneWinTheLevel) {
    Build();
    test::TouchBot bot(*engine, recorder);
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
    test::TouchBot bot(*engine, recorder);
    const Outcome out = Play(bot);
    ASSERT_GE(out.winFrame, 0);
    ASSERT_GT(bot.jumps, 0);  // the script walks as well as casts
    const std::string inProcess = DumpState(scene, out.framesRun);

    const std::string script = (work.path() / "script.json").string();
    const std::string dump = (work.path() / "state.json").string();
    const std::string output = (work.path() / "out.txt").string();
    ASSERT_TRUE(recorder.Write(script));
    ASSERT_EQ(RunBinary(script, out.framesRun, dump, output), 0) << test::ReadFile(output);

    Json binary = Json::parse(test::ReadFile(dump), nullptr, false);
    ASSERT_FALSE(binary.is_discarded()) << test::ReadFile(dump);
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
