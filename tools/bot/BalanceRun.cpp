/*
 * Plays one game from freshly set global state to its result, and formats results as CSV. The
 * clock, random seed, folders and config are process-wide, so Play sets them before it builds the
 * scene, and games must run one after another. It then alternates a frame of the game with a turn
 * of the bot until a win, a death or the time limit. After a win, frames go on without the bot
 * until the results can be read.
 */
#include "tools/bot/BalanceRun.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/StateDump.h"
#include "characters/Player.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "tools/bot/BalanceBot.h"

namespace pm {
namespace {

constexpr double DT = 1.0 / 60.0;
// After the win: long enough for the results screen to come up.
constexpr int RESULTS_FRAMES = 20 * 60;
constexpr int RESULTS_CHECK_EVERY = 30;

}  // namespace

BalanceResult BalanceRun::Play(int level, int difficulty, uint32_t seed, const std::string& assets,
                               const std::string& dataDir, const BotSkill& skill) {
    BalanceResult r;
    r.level = level;
    r.difficulty = difficulty;
    r.seed = seed;
    // As the binary starts with --seed and a fixed --clock: the same game for the same seed.
    Time::Reset();
    Time::SetClockStart(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0));
    Random::SetFixedSeed(seed);
    Random::InitState(seed);
    Resources::SetRoot(assets);
    DataFolder::SetDefault(dataDir);
    DataFolder::Default().EnsureReason();
    Singleton<Config>::ResetForTesting();
    {
        // Leaving this block destroys the bot, the loop and the scene, in that order, before the
        // config is reset below.
        Scene scene;
        FrameLoop loop(scene);
        scene.Module<Screen>().SetSize(1280, 720);
        scene.Module<Input>();
        scene.Module<EventSystem>();
        Engine* engine = BuildGameScene(scene);
        engine->SetStartLevel(level, difficulty);
        BalanceBot bot(*engine, skill, seed);
        // 240 seconds at 60 Hz make 14400 frames, with the intro counted in.
        const int maxFrames = static_cast<int>(MAX_SECONDS / DT);
        double started = -1;
        int frame = 0;
        for (; frame < maxFrames; ++frame) {
            loop.RunFrame(DT);
            LevelSection* s = engine->currentLevelSection.get();
            Player* p = engine->player.get();
            // Negative means not yet started. The intro is therefore left out of the reported
            // seconds, though it uses up frames of the limit.
            if (s && p && started < 0 && !engine->camera.isIntro) started = Time::timeAsDouble();
            if (!s || !p) continue;
            // Checked before the win, so a player who dies on the frame the level is finished has
            // lost.
            if (p->hp <= 0) break;
            if (s->finishTime > 0) {
                r.won = true;
                break;
            }
            bot.Think();
        }
        r.seconds = started < 0 ? 0 : Time::timeAsDouble() - started;
        if (Player* p = engine->player.get())
            r.hpLeft = p->maxHp > 0 ? 100.0 * std::max(0.0f, p->hp) / p->maxHp : 0;
        bot.LetGo();
        r.casts = bot.casts;
        r.dodges = bot.dodges;
        r.heals = bot.heals;
        if (r.won) {
            for (int f = 0; f < RESULTS_FRAMES; ++f) {
                loop.RunFrame(DT);
                // Dumping and parsing the whole state is done only on every 30th frame. If no
                // results turn up within the 1200 frames, stars and accuracy stay 0.
                if (f % RESULTS_CHECK_EVERY != 0) continue;
                nlohmann::json state = nlohmann::json::parse(DumpState(scene, frame + f));
                const nlohmann::json& results = state["results"];
                if (results.is_null()) continue;
                r.stars = results.value("stars", 0);
                r.accuracy = results.value("accuracyPercentage", 0.0);
                break;
            }
        }
        Config::OnApplicationQuit();
    }
    Singleton<Config>::ResetForTesting();
    Random::SetFixedSeed(std::nullopt);
    return r;
}

std::string BalanceRun::CsvHeader() {
    return "level,difficulty,seed,won,seconds,accuracy,stars,hp_left,casts,dodges,heals";
}

std::string BalanceRun::CsvRow(const BalanceResult& r) {
    char line[256];
    // The eleven values must keep the order of the names in CsvHeader.
    std::snprintf(line, sizeof line, "%d,%d,%u,%d,%.2f,%.1f,%d,%.1f,%d,%d,%d", r.level,
                  r.difficulty, r.seed, r.won ? 1 : 0, r.seconds, r.accuracy, r.stars, r.hpLeft,
                  r.casts, r.dodges, r.heals);
    return line;
}

}  // namespace pm
