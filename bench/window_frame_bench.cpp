// What a frame costs in a real window (run it under xvfb-run for the software GL of a phone
// without a GPU): a packaged level, after its intro, with a number of fire bolts kept in
// flight, and with --areas N the player's fire wall cast around it N times (again whenever
// every cell has gone out). One CSV line per bolt count: the mean work per frame (update,
// draw and swap, the wait for the frame cap left out), the draw calls and triangles of the
// last frame, the bolts and burning cells in flight on average.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/window_frame_bench --level 16 --bolts 0,100
//   xvfb-run -a build/bench/window_frame_bench --level 16 --bolts 0 --areas 0,9
// --screenshot DIR also saves each case's last frame as DIR/window_frame_L_B_A.png (level,
// bolts, areas), to see what was measured.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchArgs.h"
#include "app/GameScene.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/backend/common/PngWriter.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "spells/AreaSpellBehaviour.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "spells/SpellFactory.h"
#include "support/FakeServices.h"
#include "support/TempDir.h"

namespace pm {
namespace {

constexpr double DT = 1.0 / 60.0;
constexpr uint32_t SEED = 20261223u;
// Bolts fired per frame at most while topping up: enough to hold 200 in flight.
constexpr int TOP_UP_PER_FRAME = 20;

// The packaged configuration with harmless spells, so nobody dies and the crowd stays.
std::string HarmlessConfigText() {
    std::ifstream in(std::string(PEBBLEMOOR_SOURCE_ASSETS) + "/config.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    for (nlohmann::json& spell : doc["spells"]) spell["damage"] = {{"constant", 0}};
    return doc.dump();
}

int BurningCells(Engine& engine) {
    int n = 0;
    SceneObject& e = engine.sceneObject();
    for (size_t i = 0; i < e.childCount(); ++i)
        n += e.child(i)->GetComponent<AreaSpellBehaviour>() != nullptr;
    return n;
}

int BoltsInFlight(Engine& engine) {
    int n = 0;
    SceneObject& e = engine.sceneObject();
    for (size_t i = 0; i < e.childCount(); ++i) {
        SpellBehaviour* b = e.child(i)->GetComponent<SpellBehaviour>();
        if (b && !dynamic_cast<AreaSpellBehaviour*>(b) && b->sceneObject().childCount() > 0) ++n;
    }
    return n;
}

struct Result {
    double workMs = 0;
    GlRenderer::FrameStats stats;
    double bolts = 0;
    double burning = 0;
};

bool RunCase(int level, int bolts, int areas, int frames, int width, int height,
             const std::string& shotDir, Result& out) {
    test::TempDir data;
    Time::Reset();
    Random::SetFixedSeed(SEED);
    Time::SetClockStart(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0));
    DataFolder::SetDefault(data.path());
    Singleton<Config>::ResetForTesting();
    Config::Instance()->LoadFromText(HarmlessConfigText());
    Scene scene;
    FrameLoop loop(scene);
    scene.Module<Screen>().SetSize(width, height);
    scene.Module<Input>();
    scene.Module<EventSystem>();
    test::FakeServices::Install(scene);
    SdlWindow window;
    std::string error;
    if (!window.Open("Pebblemoor bench", width, height, error)) {
        std::fprintf(stderr, "window_frame_bench: %s\n", error.c_str());
        return false;
    }
    window.Attach(scene);
    Engine* engine = BuildGameScene(scene);
    engine->SetStartLevel(level, 0);
    // Through the intro until the first wave is in, at the fixed step.
    auto frames_ = [](std::optional<int> n, std::function<void(int)> after = {}) {
        return FrameDriver::Options{n, DT, std::move(after)};
    };
    window.Run(loop, frames_(1));
    window.Run(loop, frames_(std::nullopt), [&] { return !engine->camera.isIntro; });
    window.Run(loop, frames_(120));

    std::vector<std::shared_ptr<Spell>> guns;
    if (engine->player)
        for (int i = 0; i < bolts; ++i)
            guns.push_back(SpellFactory::CreateSpell(SpellType::FIREBOLT, engine->player.get()));
    // The walls go round the player on a ring of cells three apart, inside its reach.
    std::vector<std::shared_ptr<Spell>> walls;
    if (engine->player)
        for (int i = 0; i < areas; ++i)
            walls.push_back(SpellFactory::CreateSpell(SpellType::FIREWALL, engine->player.get()));
    double burning = 0;
    auto burn = [&] {
        Player* player = engine->player.get();
        if (!player || walls.empty()) return;
        const int now = BurningCells(*engine);
        burning += now;
        if (now > 0) return;
        for (size_t i = 0; i < walls.size(); ++i) {
            const int k = static_cast<int>(i % 9);
            glm::vec2 at(static_cast<float>(player->position.x + (k % 3 - 1) * 3),
                         static_cast<float>(player->position.y + (k / 3 - 1) * 3));
            walls[i]->cooldown = 1;
            engine->combat.Attack(walls[i].get(), {}, at, player);
        }
    };
    // Bolts fired from one cell meet each other at birth (bolts hit bolts) and the frame would
    // show hit bursts, not bolts in flight. So each new bolt is moved, before its first frame,
    // to a random point of the floor and sent a random way: the arena holds the count asked
    // for, spread over it as a long fight would leave them. The bench's own generator keeps
    // the game's random sequence as it is.
    std::mt19937 scatter(SEED);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    size_t nextGun = 0;
    double inFlight = 0;
    auto refire = [&](int) {
        burn();
        LevelSection* s = engine->currentLevelSection.get();
        Player* player = engine->player.get();
        if (!s || !s->area || !player || guns.empty()) return;
        int now = BoltsInFlight(*engine);
        inFlight += now;
        const int missing = std::min(bolts - now, TOP_UP_PER_FRAME);
        SceneObject& e = engine->sceneObject();
        for (int i = 0; i < missing; ++i) {
            const float turn = unit(scatter) * 6.2831853f;
            const glm::vec2 d(std::cos(turn), std::sin(turn));
            const float x = unit(scatter) * static_cast<float>(s->area->width - 1);
            const float z = unit(scatter) * static_cast<float>(s->area->height - 1);
            Spell* gun = guns[nextGun++ % guns.size()].get();
            gun->cooldown = 1;
            const size_t before = e.childCount();
            if (!engine->combat.Attack(gun, {}, d, player)) continue;
            for (size_t c = before; c < e.childCount(); ++c) {
                SceneObject& bolt = *e.child(c);
                if (!bolt.GetComponent<SpellBehaviour>()) continue;
                const glm::vec3 at = bolt.position();
                bolt.SetPosition({x, at.y, z});
            }
        }
    };
    window.Run(loop, frames_(120, refire));  // the bolts build up
    inFlight = 0;
    burning = 0;
    int ran = window.Run(loop, frames_(frames, refire)).value_or(0);
    if (!shotDir.empty()) {
        const std::string path = shotDir + "/window_frame_" + std::to_string(level) + "_" +
                                 std::to_string(bolts) + "_" + std::to_string(areas) + ".png";
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!window.ReadPixels(rgba, w, h) || !WritePng(path, rgba, w, h)) {
            std::fprintf(stderr, "window_frame_bench: could not write %s\n", path.c_str());
            return false;
        }
    }
    out.workMs = window.workPerFrameMs();
    out.stats = window.lastFrameStats();
    out.bolts = ran > 0 ? inFlight / ran : 0;
    out.burning = ran > 0 ? burning / ran : 0;
    Singleton<Config>::ResetForTesting();
    return true;
}

using bench::ParseList;

int Usage() {
    std::fprintf(stderr,
                 "usage: window_frame_bench [--level N] [--bolts N,...] [--areas N,...] "
                 "[--frames N] [--window WxH] [--screenshot DIR]\n");
    return 2;
}

}  // namespace
}  // namespace pm

int main(int argc, char** argv) {
    using namespace pm;
    std::vector<int> levels{16}, bolts{0, 100}, areas{0}, frames{300};
    int width = 1280, height = 720;
    std::string shotDir;
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[i + 1];
        bool ok = false;
        if (flag == "--level")
            ok = ParseList(value, levels, 0, 1000) && levels.size() == 1;
        else if (flag == "--bolts")
            ok = ParseList(value, bolts, 0, 1000);
        else if (flag == "--areas")
            ok = ParseList(value, areas, 0, 100);
        else if (flag == "--frames")
            ok = ParseList(value, frames, 1, 100000) && frames.size() == 1;
        else if (flag == "--screenshot") {
            shotDir = value;
            ok = !shotDir.empty();
        } else if (flag == "--window")
            ok = std::sscanf(value, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
        if (!ok) return Usage();
    }
    Log::SetEchoToStderr(false);
    Resources::SetRoot(PEBBLEMOOR_SOURCE_ASSETS);
    std::printf(
        "bench,level,bolts,areas,frames,work_ms,draw_calls,triangles,bolts_in_flight,"
        "burning_cells\n");
    for (int a : areas)
        for (int b : bolts) {
            Result r;
            if (!RunCase(levels[0], b, a, frames[0], width, height, shotDir, r)) return 1;
            std::printf("window_frame,%d,%d,%d,%d,%.3f,%d,%d,%.1f,%.1f\n", levels[0], b, a,
                        frames[0], r.workMs, r.stats.drawCalls, r.stats.triangles, r.bolts,
                        r.burning);
            std::fflush(stdout);
        }
    return 0;
}
