// The renderer's CPU work per frame, without a GPU: walking a level-sized scene (a floor of
// single-tile meshes, moving characters, flying bolts with their sparks and glow), sorting it
// into static batches and building the effects' camera-facing geometry; and turning a HUD's
// worth of UI into draw lists.
//
// With --enemies, --bolts or --grid (each a comma-separated list) it measures the scene walk
// for every combination instead and prints one CSV line per case:
//   render_prepare_bench --enemies 20 --bolts 0,100,200 --grid 40 [--frames N]
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "BenchArgs.h"
#include "platform/backend/sdl/gl/EffectGeometry.h"
#include "platform/backend/sdl/gl/SceneCollector.h"
#include "platform/backend/sdl/gl/StaticBatcher.h"
#include "platform/backend/sdl/gl/UIDrawList.h"
#include "platform/backend/sdl/gl/UIPainter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Halo.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// GRID and CHARACTERS are the defaults of both the registered level benchmark and the case table,
// so changing one shifts the results of both. A side of 40 makes 1600 floor tiles, each an object
// of its own.
constexpr int GRID = 40;
constexpr int CHARACTERS = 20;
constexpr double DT = 1.0 / 60.0;

// CPU time of the calling thread in seconds: time spent waiting while the host runs something else
// is not counted, nor is work done on other threads. Only the difference of two readings means
// anything.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The test scene. `scene` must stay declared before `loop`, which is built from it, since members
// are initialised in that order. The vectors hold plain pointers to objects the scene created,
// kept so that Move can place them.
struct Level {
    pm::Scene scene;
    pm::FrameLoop loop{scene};
    std::vector<pm::SceneObject*> characters;
    std::vector<pm::SceneObject*> bolts;
    int grid;

    Level(int gridSide, int characterCount, int boltCount) : grid(gridSide) {
        // Time is static state shared by the whole process, so each case of a table starts by
        // resetting it.
        pm::Time::Reset();
        auto floor = std::make_shared<pm::Material>("Grid");
        pm::SceneObject* section = scene.CreateObject("LevelSection");
        pm::SceneObject* cells = scene.CreateObject("Grid", section);
        cells->isStatic = true;  // as the game's floor
        for (int y = 0; y < grid; ++y) {
            for (int x = 0; x < grid; ++x) {
                pm::SceneObject* quad = scene.CreateObject("Quad", cells);
                // A new mesh for every tile, with one material shared by them all: many small
                // meshes that differ only in place, which is the work the batcher is given.
                quad->AddComponent<pm::MeshFilter>(pm::MeshBuilder::Quad({{{-0.5f, 0.5f, -0.5f},
                                                                           {0.5f, 0.5f, -0.5f},
                                                                           {0.5f, 0.5f, 0.5f},
                                                                           {-0.5f, 0.5f, 0.5f}}},
                                                                         {0, 1, 0}));
                quad->AddComponent<pm::MeshRenderer>(floor);
                // The corners lie at a height of 0.5, so lowering the tile by 0.5 puts the floor
                // at height 0, with tile centres on whole coordinates.
                quad->localPosition = {static_cast<float>(x), -0.5f, static_cast<float>(y)};
            }
        }
        auto body = pm::MeshBuilder::Cube(0.8f);
        auto skin = std::make_shared<pm::Material>("Skin");
        for (int i = 0; i < characterCount; ++i) {
            pm::SceneObject* c = scene.CreateObject("NPC", section);
            c->AddComponent<pm::MeshFilter>(body);
            c->AddComponent<pm::MeshRenderer>(skin);
            characters.push_back(c);
        }
        // As the game's fire bolts: a shared cube in a material of its own, sparks and a glow.
        auto cube = pm::MeshBuilder::Cube(0.1875f);
        auto spell = std::make_shared<pm::Material>("SpellMaterial");
        auto sparks = std::make_shared<pm::Material>("Firebolt");
        sparks->blendMode = pm::BlendMode::ADDITIVE;
        pm::SceneObject* engine = scene.CreateObject("Engine");
        for (int i = 0; i < boltCount; ++i) {
            pm::SceneObject* b = scene.CreateObject("Firebolt", engine);
            pm::SceneObject* cubeObject = scene.CreateObject("Bolt", b);
            cubeObject->AddComponent<pm::MeshFilter>(cube);
            cubeObject->AddComponent<pm::MeshRenderer>(spell->Copy());
            auto* p = b->AddComponent<pm::ParticleSystem>();
            p->material = sparks;
            p->startLifetime = 0.25f;
            p->emissionRate = 90;
            p->startSize = 0.24f;
            p->shapeAngle = 180;
            b->AddComponent<pm::Halo>()->size = 0.45f;
            bolts.push_back(b);
        }
    }
    // Positions depend only on the frame number and the index, so a case follows the same paths in
    // every run. It only places objects; particles advance in the frame loop.
    void Move(int frame) {
        for (size_t i = 0; i < characters.size(); ++i) {
            // The index shifts each character one radian along the shared circle. At 0.05 radians
            // a frame, a full round takes about 126 frames.
            float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
            float r = static_cast<float>(grid) / 4;
            // The centre uses whole-number division while the radius does not: a grid of 40 gives
            // a circle of radius 10 around (20, 20), a grid of 5 one of radius 1.25 around (2, 2).
            characters[i]->localPosition = {grid / 2 + r * std::cos(t), 0.4f,
                                            grid / 2 + r * std::sin(t)};
        }
        for (size_t i = 0; i < bolts.size(); ++i) {
            // All bolts fly outwards together and start again at the centre every 120 frames. With
            // a grid of 40, frame 60 gives t = 0.5 and a radius of 10; frame 120 is back at 0.
            float t = static_cast<float>(frame % 120) / 120.0f;
            // 2.4 radians is close to the golden angle, which spreads any number of bolts around
            // the centre without lining them up in spokes.
            float a = static_cast<float>(i) * 2.4f;
            float r = t * static_cast<float>(grid) / 2;
            bolts[i]->localPosition = {grid / 2 + r * std::cos(a), 0.5f,
                                       grid / 2 + r * std::sin(a)};
        }
    }
};

// The renderer's CPU side of one frame: walk, batch, effect geometry.
struct Prepare {
    pm::SceneCollector collector;
    pm::StaticBatcher batcher;
    std::vector<size_t> singles;
    pm::EffectMesh effects;
    pm::ViewAxes view;

    // Collect comes first, as the batcher and both effect loops read the lists it fills. The
    // results stay in the members afterwards, so callers can read the counts of the last frame.
    void Run(pm::Scene& scene) {
        collector.Collect(scene);
        singles.clear();
        batcher.Update(collector.meshes, collector.statics, singles);
        effects.Clear();
        for (const pm::ParticleDraw& p : collector.particles)
            pm::EffectGeometry::AppendParticles(*p.system, p.world, view, false, effects);
        for (const pm::HaloDraw& h : collector.halos)
            pm::EffectGeometry::AppendQuad(h.position, h.size, h.color, view, effects);
    }
};

// Without bolts there are no sparks or glows, so this times the walk and the batching. Move is
// inside the timed loop too, unlike in RunCases.
void BM_CollectAndBatchLevel(benchmark::State& state) {
    Level level(GRID, CHARACTERS, 0);
    Prepare prepare;
    int frame = 0;
    for (auto _ : state) {
        level.Move(++frame);
        prepare.Run(level.scene);
        benchmark::DoNotOptimize(prepare.singles.data());
    }
    state.counters["batches"] = static_cast<double>(prepare.batcher.batches().size());
    state.counters["singles"] = static_cast<double>(prepare.singles.size());
}
BENCHMARK(BM_CollectAndBatchLevel)->Unit(benchmark::kMicrosecond);

void BM_PaintHud(benchmark::State& state) {
    pm::Log::SetEchoToStderr(false);
    pm::Scene scene;
    scene.Module<pm::Screen>().SetSize(1280, 720);
    pm::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<pm::Canvas>();
    // Health bars, slots and panels: a busy HUD without text (no font in a benchmark).
    for (int i = 0; i < 60; ++i) {
        pm::SceneObject* o = scene.CreateObject("Element", canvas);
        pm::RectTransform& r = pm::RectTransform::Of(*o);
        // Ten columns and six rows: element 37 is in column 7, row 3, at (200, -20). The division
        // by 10 must stay in whole numbers to give the row. At 80 x 40 the elements leave gaps of
        // 20.
        r.anchoredPosition = {static_cast<float>(i % 10) * 100 - 500,
                              static_cast<float>(i / 10) * 60 - 200};
        r.sizeDelta = {80, 40};
        auto* image = o->AddComponent<pm::Image>();
        // Ten of the 60 elements get a partial radial fill, so the painter has more than plain
        // rectangles to build.
        if (i % 6 == 0) {
            image->fillMethod = pm::FillMethod::RADIAL_360;
            image->SetFillAmount(0.4f);
        }
    }
    pm::UIPainter painter;
    pm::UIDrawList list;
    for (auto _ : state) {
        // The list is reused, so without this each iteration would add to the geometry of the one
        // before.
        list.Clear();
        painter.Paint(scene, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["draws"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_PaintHud)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the case table

using bench::ParseList;

int Usage() {
    std::fprintf(
        stderr,
        "usage: render_prepare_bench [benchmark flags]\n"
        "       render_prepare_bench [--enemies N,...] [--bolts N,...] [--grid N,...] "
        "[--frames N]\n"
        "  enemies 0..5000, bolts 0..1000, grid 4..200 (cells a side), frames 1..100000\n");
    return 2;
}

// All arguments are parsed before anything is printed, so a bad one leaves standard output empty.
// A list not given keeps its default, and a flag given twice keeps its last value.
int RunCases(int argc, char** argv) {
    std::vector<int> enemies{CHARACTERS}, bolts{0}, grids{GRID}, frames{600};
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[i + 1];
        // An unknown flag falls through to false. Frames must be a single number, since every case
        // uses frames[0].
        bool ok = flag == "--enemies"  ? ParseList(value, enemies, 0, 5000)
                  : flag == "--bolts"  ? ParseList(value, bolts, 0, 1000)
                  : flag == "--grid"   ? ParseList(value, grids, 4, 200)
                  : flag == "--frames" ? ParseList(value, frames, 1, 100000) && frames.size() == 1
                                       : false;
        if (!ok) return Usage();
    }
    pm::Log::SetEchoToStderr(false);
    std::printf(
        "bench,enemies,bolts,grid,frames,mean_ms,p99_ms,meshes,batches,singles,"
        "effect_quads\n");
    for (int g : grids)
        for (int e : enemies)
            for (int b : bolts) {
                // Built anew for each case, so no batches or particles carry over from the one
                // before.
                Level level(g, e, b);
                Prepare prepare;
                std::vector<double> times;
                // The first frames settle the static batches; they are not counted.
                const int warmUp = pm::StaticBatcher::STATIC_AFTER_FRAMES + 30;
                for (int f = 0; f < warmUp + frames[0]; ++f) {
                    level.Move(f);
                    level.loop.RunFrame(DT);  // particles live and die
                    // The clock starts after the move and the simulation step, so only
                    // Prepare::Run is measured.
                    double t0 = ThreadSeconds();
                    prepare.Run(level.scene);
                    double t = ThreadSeconds() - t0;
                    if (f >= warmUp) times.push_back(t);
                }
                double sum = 0;
                for (double t : times) sum += t;
                std::sort(times.begin(), times.end());
                // Nearest rank: 600 frames give rank 594, index 593, with six slower frames above
                // it. A single frame gives index 0, and the lower limit of 1 on frames keeps the
                // list from being empty.
                size_t p99 = std::min(times.size() - 1,
                                      static_cast<size_t>(std::ceil(0.99 * times.size())) - 1);
                // Times go from seconds to milliseconds. The counts are those of the last frame,
                // and a quad is two triangles, hence six indices.
                std::printf("render_prepare,%d,%d,%d,%zu,%.4f,%.4f,%zu,%zu,%zu,%zu\n", e, b, g,
                            times.size(), sum / static_cast<double>(times.size()) * 1e3,
                            times[p99] * 1e3, prepare.collector.meshes.size(),
                            prepare.batcher.batches().size(), prepare.singles.size(),
                            prepare.effects.indices.size() / 6);
                // Shows each line as soon as its case ends, even when the output goes to a pipe or
                // file.
                std::fflush(stdout);
            }
    return 0;
}

}  // namespace

// One case flag anywhere hands the whole command line to RunCases, which rejects benchmark flags,
// so the two kinds cannot be mixed.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--enemies" || flag == "--bolts" || flag == "--grid" || flag == "--frames")
            return RunCases(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
