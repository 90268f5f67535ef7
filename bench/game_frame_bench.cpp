// CPU time of one frame of game logic (FrameLoop::RunFrame, headless, no rendering) at a
// fixed 1/60 s step, in these scenes:
//   BM_BusiestLevel: the packaged level with the most enemies (and the one with the largest
//     grid, when that is another), fought by the scripted bot with auto-aim; a cleared level
//     is loaded again, so every measured frame is a fight.
//   BM_Stress: a 60 x 60 open grid, 100 active NPCs of all kinds and about 100 bolts kept in
//     flight by re-firing; nobody takes damage, so the crowd stays.
//   BM_Crowd: the same grid with 200 or 400 NPCs and a few bolts, to show how a frame grows
//     with the number of enemies.
//   BM_HitVolley: the same grid with ten standing enemies and 100 changes of health a frame
//     (or none, the baseline): the cost of the numbers, flashes and shake they show.
// The "Time" column is the mean frame; counters p50, p99 and max are per-frame CPU times in
// milliseconds. The bot's own thinking runs between frames, unmeasured; the stress scene's
// casting is measured with the frame it starts.
//
// With --enemies, --bolts or --grid (each a comma-separated list) it runs the stress scene for
// every combination instead and prints one CSV line per case (scripts/bench-scaling makes the
// scaling table and chart this way):
//   game_frame_bench --enemies 200,800,1600 --bolts 0 --grid 60 [--volley] [--frames N]
//                    [--repeat N]
// --volley fires all the bolts at once whenever none of the last volley is left in flight
// (the crowd's own bolts do not count), instead of topping
// them up a few a frame.
// --repeat N runs each case N times and takes every frame's median over the runs. The scene
// is the same in every run (the state hashes must agree), so the game's own spikes come back
// at the same frame each time, while a busy host slows different frames in each run: the
// median keeps the first and drops the second.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchArgs.h"
#include "app/GameScene.h"
#include "app/StateDump.h"
#include "app/StateHash.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "spells/AreaSpellBehaviour.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "spells/SpellFactory.h"
#include "support/FakeServices.h"
#include "support/FightBot.h"
#include "support/TempDir.h"

namespace pm {
namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 3000;
constexpr uint32_t SEED = 20261223u;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The whole game scene, headless, with fake services, a fresh data folder, a fixed seed and
// clock, and the packaged configuration or the one given.
struct HeadlessGame {
    test::TempDir data;
    Scene scene;
    FrameLoop loop{scene};
    test::FakeServices fakes;
    Engine* engine = nullptr;

    explicit HeadlessGame(const std::optional<std::string>& configText = std::nullopt) {
        Time::Reset();
        Log::SetEchoToStderr(false);
        Random::SetFixedSeed(SEED);
        Time::SetClockStart(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0));
        DataFolder::SetDefault(data.path());
        Resources::SetRoot(PEBBLEMOOR_SOURCE_ASSETS);
        Singleton<Config>::ResetForTesting();
        scene.Module<Screen>().SetSize(1280, 720);
        scene.Module<Input>();
        scene.Module<EventSystem>();
        fakes = test::FakeServices::Install(scene);
        if (configText) Config::Instance()->LoadFromText(*configText);
        engine = BuildGameScene(scene);
    }
    ~HeadlessGame() {
        Singleton<Config>::ResetForTesting();
        Random::SetFixedSeed(std::nullopt);
        Time::SetTimeScale(1);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void StartLevel(int levelIndex) {
        engine->SetStartLevel(levelIndex, 0);
        loop.RunFrame(DT);
        SkipIntro();
    }
    void SkipIntro() {
        while (engine->camera.isIntro) loop.RunFrame(DT);
    }
    // One measured frame; its CPU time in seconds.
    double TimedFrame() {
        double t0 = ThreadSeconds();
        loop.RunFrame(DT);
        return ThreadSeconds() - t0;
    }
    LevelSection* level() { return engine->currentLevelSection.get(); }
};

// The percentiles of the frames into counters; the mean is the manual time of each frame.
void Report(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
        size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(frames.size())));
        return frames[std::min(frames.size() - 1, i > 0 ? i - 1 : 0)] * 1e3;
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frames.back() * 1e3;
}

int EnemyCount(const LevelConfigModel& m) {
    int n = 0;
    for (const LevelEnemyConfigModel& e : m.enemies) n += std::max(e.count, 0);
    return n;
}
int CellCount(const LevelConfigModel& m) {
    return 4 * static_cast<int>(m.size.x) * static_cast<int>(m.size.y);
}

// Positions of the level with the most enemies (ties: the larger grid) and of the level with
// the largest grid (ties: more enemies).
std::vector<int> BusiestLevels() {
    Singleton<Config>::ResetForTesting();
    Resources::SetRoot(PEBBLEMOOR_SOURCE_ASSETS);
    std::vector<LevelConfigModel> levels = Config::Instance()->GetLevelConfigModels();
    Singleton<Config>::ResetForTesting();
    int most = 0, largest = 0;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const LevelConfigModel &l = levels[static_cast<size_t>(i)],
                               &m = levels[static_cast<size_t>(most)],
                               &g = levels[static_cast<size_t>(largest)];
        if (std::pair(EnemyCount(l), CellCount(l)) > std::pair(EnemyCount(m), CellCount(m)))
            most = i;
        if (std::pair(CellCount(l), EnemyCount(l)) > std::pair(CellCount(g), EnemyCount(g)))
            largest = i;
    }
    if (most == largest) return {most};
    return {most, largest};
}

void BM_BusiestLevel(benchmark::State& state) {
    const int levelIndex = static_cast<int>(state.range(0));
    HeadlessGame game;
    game.StartLevel(levelIndex);
    test::FightBot bot(*game.engine);
    const LevelConfigModel model = game.engine->currentLevelSectionModel;
    state.SetLabel("level " + std::to_string(levelIndex) + ": " +
                   std::to_string(EnemyCount(model)) + " enemies, " +
                   std::to_string(CellCount(model)) + " cells");

    int reloads = 0;
    auto frame = [&]() {
        LevelSection* s = game.level();
        if (s && s->numberOfEnemies > 0 && s->numberOfEnemiesKilled == s->numberOfEnemies) {
            game.engine->LoadLevelSection(levelIndex, 0);  // cleared: fight it again
            game.loop.RunFrame(DT);
            game.SkipIntro();
            ++reloads;
        }
        bot.Frame();
        return game.TimedFrame();
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();
    std::vector<double> frames;
    frames.reserve(MEASURED_FRAMES);
    double npcs = 0;
    for (auto _ : state) {
        double t = frame();
        frames.push_back(t);
        state.SetIterationTime(t);
        if (LevelSection* s = game.level()) npcs += static_cast<double>(s->npcs.size());
    }
    Report(state, frames);
    state.counters["npcs"] = npcs / static_cast<double>(frames.size());
    state.counters["reloads"] = reloads;
    state.counters["components"] = static_cast<double>(game.scene.componentCount());
    state.counters["player_dead"] = game.engine->player && game.engine->player->hp <= 0;
}

// ---------------------------------------------------------------- a volley of hits

// What the hit feedback costs: an open arena with ten standing enemies, and each measured
// frame `hits` changes of health (a third of them heals) spread over them and the player,
// made and drawn in that frame. Nobody dies: health is topped up between frames, unmeasured.
// Arg 0 is the same scene without hits, the baseline.
std::string StressConfigText(int grid);
constexpr int STRESS_GRID = 60;

void BM_HitVolley(benchmark::State& state) {
    const int hits = static_cast<int>(state.range(0));
    HeadlessGame game(StressConfigText(STRESS_GRID));
    game.StartLevel(1);
    std::vector<Character*> targets{game.engine->player.get()};
    for (int i = 0; i < 10; ++i)
        if (NPC* npc = game.level()->AddNPC(NPCType::ENEMY1, false, 1)) {
            npc->SetEnabled(false);  // stands still: only its health matters here
            targets.push_back(npc);
        }
    auto frame = [&]() {
        for (Character* c : targets) c->hp = c->maxHp = 1e6f;
        double t0 = ThreadSeconds();
        for (int i = 0; i < hits; ++i)
            targets[static_cast<size_t>(i) % targets.size()]->ChangeHP(
                i % 3 == 0 ? 5.0f : -7.0f, DamageType::SPELL,
                i % 2 == 0 ? SpellType::FIREBOLT : SpellType::FREEZING_BOLT);
        game.loop.RunFrame(DT);
        return ThreadSeconds() - t0;
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();
    std::vector<double> frames;
    frames.reserve(MEASURED_FRAMES);
    for (auto _ : state) {
        double t = frame();
        frames.push_back(t);
        state.SetIterationTime(t);
    }
    Report(state, frames);
    state.SetLabel(std::to_string(hits) + " hits a frame on " + std::to_string(targets.size()) +
                   " characters");
}

// ---------------------------------------------------------------- the stress scene

constexpr int STRESS_NPCS = 100;
constexpr int STRESS_BOLTS = 100;
// Bolts fired per frame at most when topping up: about what a crowd of casters fires.
constexpr int TOP_UP_PER_FRAME = 4;

// The packaged configuration with harmless spells and level 1 turned into an open
// grid x grid arena without waves, the player in the middle (the level's size is half the
// grid's side).
std::string StressConfigText(int grid) {
    std::ifstream in(std::string(PEBBLEMOOR_SOURCE_ASSETS) + "/config.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    for (nlohmann::json& spell : doc["spells"]) spell["damage"] = {{"constant", 0}};
    nlohmann::json& level = doc["levels"][1];
    level["size"] = {{"x", grid / 2}, {"y", grid / 2}, {"z", 0}};
    level["start"] = {{"x", grid / 2}, {"y", grid / 2}, {"z", 0}};
    level["obstacles"] = nlohmann::json::array();
    level["enemies"] = nlohmann::json::array();
    return doc.dump();
}

// Bolts that still fly: they sit right under the engine, and one that hit something puts
// its parts out of play at once (a fire bolt's burst stays with it until it fades).
bool Flies(const SceneObject& o) {
    SpellBehaviour* b = o.GetComponent<SpellBehaviour>();
    if (!b || dynamic_cast<AreaSpellBehaviour*>(b)) return false;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeSelf()) return true;
    return false;
}
int BoltsInFlight(Engine& engine) {
    int n = 0;
    SceneObject& e = engine.sceneObject();
    for (size_t i = 0; i < e.childCount(); ++i) n += Flies(*e.child(i));
    return n;
}

struct StressCase {
    int enemies = STRESS_NPCS;
    int bolts = STRESS_BOLTS;
    int grid = STRESS_GRID;
    bool volley = false;  // all bolts at once when none is left, not a few a frame
};

struct StressResult {
    std::vector<double> frames;  // CPU seconds of each measured frame
    double npcs = 0, bolts = 0;  // means over the measured frames
    size_t components = 0;
    bool paused = false;
    // The hash of the state dump at the end: a change that should only be faster must keep it.
    std::string state;
};

// Runs the stress scene; `eachFrame` is called after every measured frame with its time.
StressResult RunStress(const StressCase& c, int measuredFrames,
                       const std::function<void(double)>& eachFrame = {}) {
    HeadlessGame game(StressConfigText(c.grid));
    game.StartLevel(1);
    Engine& engine = *game.engine;
    Player& player = *engine.player;
    // The crowd: every kind in turn, each on a random empty cell.
    for (int i = 0; i < c.enemies; ++i) {
        NPC* npc = game.level()->AddNPC(static_cast<NPCType>(i % 10), false, 1);
        if (npc) npc->Appear(0);
    }
    // The extra casters, one fire bolt each. Topping up, the player fires them at the crowd
    // when the count drops. A volley comes from the crowd at the player, each caster's bolts
    // a quarter turn apart (bolts that start on top of each other would only hit each other).
    LevelSection& level = *game.level();
    std::vector<std::shared_ptr<Spell>> guns;
    std::vector<Character*> gunners;
    for (int i = 0; i < c.bolts && !level.npcs.empty(); ++i) {
        Character* caster = &player;
        if (c.volley) caster = level.npcs[static_cast<size_t>(i) % level.npcs.size()].get();
        if (!caster) continue;
        guns.push_back(SpellFactory::CreateSpell(SpellType::FIREBOLT, caster));
        gunners.push_back(caster);
    }
    size_t nextGun = 0, nextTarget = 0;
    std::vector<Ref<SceneObject>> volley;  // the last volley's bolts
    // Counted outside the measured time: the bench's own bookkeeping. A volley waits for the
    // last bolt of its own; the crowd's other bolts fly all the time.
    auto missingBolts = [&]() {
        if (guns.empty()) return 0;
        if (c.volley) {
            for (const Ref<SceneObject>& b : volley)
                if (b && Flies(*b)) return 0;
            return static_cast<int>(guns.size());
        }
        return std::min(c.bolts - BoltsInFlight(engine), TOP_UP_PER_FRAME);
    };
    auto direction = [](const Character& from, const Character& to) {
        glm::vec2 d(static_cast<float>(to.position.x - from.position.x),
                    static_cast<float>(to.position.y - from.position.y));
        return d == glm::vec2(0.0f) ? glm::vec2(1, 0) : d;
    };
    // Casting is part of the frame's work, as when casters fire during their updates.
    auto fire = [&](int missing) {
        if (c.volley) {
            if (missing == 0) return;
            volley.clear();
            SceneObject& hub = engine.sceneObject();
            for (size_t i = 0; i < guns.size(); ++i) {
                const size_t before = hub.childCount();
                glm::vec2 d = direction(*gunners[i], player);
                for (size_t turn = i / level.npcs.size() % 4; turn > 0; --turn) d = {-d.y, d.x};
                guns[i]->cooldown = 1;
                engine.combat.Attack(guns[i].get(), {}, d, gunners[i]);
                for (size_t k = before; k < hub.childCount(); ++k)
                    volley.emplace_back(hub.child(k));
            }
            return;
        }
        LevelSection* s = game.level();
        for (int i = 0; i < missing && !s->npcs.empty(); ++i) {
            NPC* target = s->npcs[nextTarget++ % s->npcs.size()].get();
            if (!target) continue;
            Spell* gun = guns[nextGun++ % guns.size()].get();
            gun->cooldown = 1;
            engine.combat.Attack(gun, {}, direction(player, *target), &player);
        }
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        fire(missingBolts());
        game.loop.RunFrame(DT);
    }
    StressResult r;
    r.frames.reserve(static_cast<size_t>(measuredFrames));
    for (int i = 0; i < measuredFrames; ++i) {
        const int missing = missingBolts();
        const double t0 = ThreadSeconds();
        fire(missing);
        const double cast = ThreadSeconds() - t0;
        r.bolts += BoltsInFlight(engine);
        double t = cast + game.TimedFrame();
        r.frames.push_back(t);
        if (eachFrame) eachFrame(t);
        r.npcs += static_cast<double>(game.level()->npcs.size());
    }
    const double n = std::max<double>(1, static_cast<double>(r.frames.size()));
    r.npcs /= n;
    r.bolts /= n;
    r.components = game.scene.componentCount();
    r.paused = Time::timeScale() == 0;
    r.state = StateHash::Of(nlohmann::json::parse(
        DumpState(game.scene, WARM_UP_FRAMES + static_cast<int>(r.frames.size()))));
    return r;
}

void RunStressBenchmark(benchmark::State& state, const StressCase& c) {
    // The scene is run up front; each benchmark iteration takes one recorded frame.
    StressResult r = RunStress(c, static_cast<int>(state.max_iterations));
    size_t next = 0;
    for (auto _ : state) state.SetIterationTime(r.frames[std::min(next++, r.frames.size() - 1)]);
    Report(state, r.frames);
    state.counters["npcs"] = r.npcs;
    state.counters["bolts"] = r.bolts;
    state.counters["components"] = static_cast<double>(r.components);
    state.counters["paused"] = r.paused;
}

// The argument caps the bolts fired per frame: a few, as a crowd of casters would, or a whole
// volley, whose bolts then all start, hit and end in the same frames.
void BM_Stress(benchmark::State& state) {
    StressCase c;
    c.volley = state.range(0) >= STRESS_BOLTS;
    RunStressBenchmark(state, c);
}

void BM_Crowd(benchmark::State& state) {
    StressCase c;
    c.enemies = static_cast<int>(state.range(0));
    RunStressBenchmark(state, c);
}

// ---------------------------------------------------------------- the case table

double Percentile(std::vector<double> sorted, double q) {
    std::sort(sorted.begin(), sorted.end());
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, i > 0 ? i - 1 : 0)];
}

using bench::ParseList;

// The case run `runs` times, each frame's time the median of its runs (the lower of the two
// middle ones for an even count). Nothing, with a message, when the runs end in different
// states: their frames would not be the same work.
std::optional<StressResult> RunRepeated(const StressCase& c, int frames, int runs) {
    StressResult first = RunStress(c, frames);
    if (runs <= 1) return first;
    std::vector<std::vector<double>> samples(first.frames.size());
    auto add = [&](const StressResult& r) {
        for (size_t i = 0; i < samples.size(); ++i) samples[i].push_back(r.frames[i]);
    };
    add(first);
    for (int k = 1; k < runs; ++k) {
        StressResult again = RunStress(c, frames);
        if (again.state != first.state || again.frames.size() != first.frames.size()) {
            std::fprintf(stderr,
                         "game_frame_bench: run %d of enemies %d, bolts %d, grid %d ended in "
                         "state %s, the first in %s; the frames cannot be compared\n",
                         k + 1, c.enemies, c.bolts, c.grid, again.state.c_str(),
                         first.state.c_str());
            return std::nullopt;
        }
        add(again);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        std::vector<double>& s = samples[i];
        const auto middle = s.begin() + static_cast<std::ptrdiff_t>((s.size() - 1) / 2);
        std::nth_element(s.begin(), middle, s.end());
        first.frames[i] = *middle;
    }
    return first;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: game_frame_bench [benchmark flags]\n"
                 "       game_frame_bench [--enemies N,...] [--bolts N,...] [--grid N,...] "
                 "[--volley] [--frames N] [--repeat N]\n"
                 "  enemies 0..5000, bolts 0..1000, grid 4..200 (cells a side), frames 1..100000,\n"
                 "  repeat 1..99\n");
    return 2;
}

// One CSV line per combination of the lists; 2 on a bad argument.
int RunCases(int argc, char** argv) {
    std::vector<int> enemies{STRESS_NPCS}, bolts{STRESS_BOLTS}, grids{STRESS_GRID}, frames{1000},
        repeat{1};
    bool volley = false;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--volley") {
            volley = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        bool ok = flag == "--enemies"  ? ParseList(value, enemies, 0, 5000)
                  : flag == "--bolts"  ? ParseList(value, bolts, 0, 1000)
                  : flag == "--grid"   ? ParseList(value, grids, 4, 200)
                  : flag == "--frames" ? ParseList(value, frames, 1, 100000) && frames.size() == 1
                  : flag == "--repeat" ? ParseList(value, repeat, 1, 99) && repeat.size() == 1
                                       : false;
        if (!ok) return Usage();
    }
    std::printf(
        "bench,enemies,bolts,grid,volley,frames,mean_ms,p50_ms,p99_ms,max_ms,npcs,"
        "bolts_in_flight,state\n");
    for (int g : grids)
        for (int e : enemies)
            for (int b : bolts) {
                std::optional<StressResult> r =
                    RunRepeated({e, b, g, volley}, frames[0], repeat[0]);
                if (!r) return 1;
                double sum = 0;
                for (double t : r->frames) sum += t;
                double mean = sum / static_cast<double>(r->frames.size());
                std::printf("game_frame,%d,%d,%d,%d,%zu,%.4f,%.4f,%.4f,%.4f,%.0f,%.1f,%s\n", e, b,
                            g, volley ? 1 : 0, r->frames.size(), mean * 1e3,
                            Percentile(r->frames, 0.5) * 1e3, Percentile(r->frames, 0.99) * 1e3,
                            Percentile(r->frames, 1.0) * 1e3, r->npcs, r->bolts, r->state.c_str());
                std::fflush(stdout);
            }
    return 0;
}

}  // namespace
}  // namespace pm

// Registered here, not at static initialisation: picking the levels reads the configuration.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--enemies" || flag == "--bolts" || flag == "--grid" || flag == "--volley" ||
            flag == "--frames" || flag == "--repeat")
            return pm::RunCases(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    for (int i : pm::BusiestLevels())
        benchmark::RegisterBenchmark("BM_BusiestLevel", pm::BM_BusiestLevel)
            ->Arg(i)
            ->Iterations(pm::MEASURED_FRAMES)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HitVolley", pm::BM_HitVolley)
        ->Arg(0)
        ->Arg(100)
        ->Iterations(pm::MEASURED_FRAMES)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Stress", pm::BM_Stress)
        ->Arg(4)
        ->Arg(pm::STRESS_BOLTS)
        ->Iterations(pm::MEASURED_FRAMES)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Crowd", pm::BM_Crowd)
        ->Arg(200)
        ->Arg(400)
        ->Iterations(pm::MEASURED_FRAMES)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
