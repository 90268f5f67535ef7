// The renderer's CPU work per frame, without a GPU: walking a level-sized scene (a 40 x 40
// floor of single-tile meshes, twenty moving characters) and sorting it into static batches,
// and turning a HUD's worth of UI into draw lists.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/backend/sdl/gl/SceneCollector.h"
#include "platform/backend/sdl/gl/StaticBatcher.h"
#include "platform/backend/sdl/gl/UIDrawList.h"
#include "platform/backend/sdl/gl/UIPainter.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int GRID = 40;
constexpr int CHARACTERS = 20;

struct Level {
    pm::Scene scene;
    std::vector<pm::SceneObject*> characters;

    Level() {
        auto floor = std::make_shared<pm::Material>("Grid");
        pm::SceneObject* section = scene.CreateObject("LevelSection");
        pm::SceneObject* grid = scene.CreateObject("Grid", section);
        for (int y = 0; y < GRID; ++y) {
            for (int x = 0; x < GRID; ++x) {
                pm::SceneObject* quad = scene.CreateObject("Quad", grid);
                quad->AddComponent<pm::MeshFilter>(pm::MeshBuilder::Quad({{{-0.5f, 0.5f, -0.5f},
                                                                           {0.5f, 0.5f, -0.5f},
                                                                           {0.5f, 0.5f, 0.5f},
                                                                           {-0.5f, 0.5f, 0.5f}}},
                                                                         {0, 1, 0}));
                quad->AddComponent<pm::MeshRenderer>(floor);
                quad->localPosition = {static_cast<float>(x), -0.5f, static_cast<float>(y)};
            }
        }
        auto body = pm::MeshBuilder::Cube(0.8f);
        auto skin = std::make_shared<pm::Material>("Skin");
        for (int i = 0; i < CHARACTERS; ++i) {
            pm::SceneObject* c = scene.CreateObject("NPC", section);
            c->AddComponent<pm::MeshFilter>(body);
            c->AddComponent<pm::MeshRenderer>(skin);
            characters.push_back(c);
        }
    }
    void Move(int frame) {
        for (size_t i = 0; i < characters.size(); ++i) {
            float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
            characters[i]->localPosition = {20 + 10 * std::cos(t), 0.4f, 20 + 10 * std::sin(t)};
        }
    }
};

void BM_CollectAndBatchLevel(benchmark::State& state) {
    Level level;
    pm::SceneCollector collector;
    pm::StaticBatcher batcher;
    std::vector<size_t> singles;
    int frame = 0;
    for (auto _ : state) {
        level.Move(++frame);
        collector.Collect(level.scene);
        singles.clear();
        batcher.Update(collector.meshes, singles);
        benchmark::DoNotOptimize(singles.data());
    }
    state.counters["batches"] = static_cast<double>(batcher.batches().size());
    state.counters["singles"] = static_cast<double>(singles.size());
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
        r.anchoredPosition = {static_cast<float>(i % 10) * 100 - 500,
                              static_cast<float>(i / 10) * 60 - 200};
        r.sizeDelta = {80, 40};
        auto* image = o->AddComponent<pm::Image>();
        if (i % 6 == 0) {
            image->fillMethod = pm::FillMethod::RADIAL_360;
            image->SetFillAmount(0.4f);
        }
    }
    pm::UIPainter painter;
    pm::UIDrawList list;
    for (auto _ : state) {
        list.Clear();
        painter.Paint(scene, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["draws"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_PaintHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
