// Physics step and ray casts on a level-sized scene: a 60 x 60 grid with static obstacle
// boxes, standing characters and fast bolts flying about.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Measures the physics step and two kinds of ray cast on a generated level. Level fills a scene
// with a floor, obstacles, characters and bolts from a fixed seed, so equal counts give equal
// starting layouts. The step benchmark advances that scene from one iteration to the next and
// turns the bolts back at the edges, while the ray benchmarks leave it as built and only vary the
// starting row.
constexpr int GRID = 60;
constexpr float BOLT_SPEED = 20.0f;  // a cell per frame at 20 fps
constexpr float DT = 1.0f / 60.0f;

// Small fixed generator so every run builds the same level.
struct Lcg {
    uint32_t state;
    // The top 24 bits fit a float exactly, so the result is in [0, 1) and never rounds up to 1.
    // The multiplication relies on unsigned wrap-around.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Level {
    pm::Scene scene;
    // Plain pointers to bodies that live in the scene, kept for Bounce; nothing is freed through
    // them.
    std::vector<pm::Rigidbody*> bolts;

    Level(int statics, int moving) {
        Lcg rng{12345};
        auto box = [&](const char* name, glm::vec3 at, glm::vec3 size, bool trigger) {
            pm::SceneObject* o = scene.CreateObject(name);
            o->localPosition = at;
            auto* c = o->AddComponent<pm::BoxCollider>();
            c->size = size;
            c->isTrigger = trigger;
            return o;
        };
        // A whole cell index from 0 to 59: 0.5 gives 30.
        auto cell = [&] { return static_cast<float>(static_cast<int>(rng.Next() * GRID)); };
        // The floor's trigger spans the whole grid, a worst case for the broad phase.
        box("floor", {GRID * 0.5f - 0.5f, -0.5f, GRID * 0.5f - 0.5f}, {GRID, 0, GRID}, true);
        // Braces evaluate their items from left to right, so x is drawn before z with any
        // compiler. Changing the order or number of draws changes the whole level after it.
        for (int i = 0; i < statics; ++i)
            box("obstacle", {cell(), 1, cell()}, {0.9f, 1.5f, 0.9f}, false);
        for (int i = 0; i < 20; ++i) {
            pm::SceneObject* npc = box("npc", {cell(), 0.5f, cell()}, {0.6f, 1, 0.6f}, false);
            npc->AddComponent<pm::Rigidbody>();
        }
        for (int i = 0; i < moving; ++i) {
            pm::SceneObject* projectile = scene.CreateObject("projectile");
            projectile->localPosition = {cell(), 0.5f, cell()};
            auto* body = projectile->AddComponent<pm::Rigidbody>();
            // A random heading in the horizontal plane, a full turn being 2 pi. At 20 units a
            // second a bolt covers a third of a cell per step of DT.
            float a = rng.Next() * 6.2831853f;
            body->velocity = glm::vec3(std::cos(a), 0, std::sin(a)) * BOLT_SPEED;
            bolts.push_back(body);
            // The body is on the parent and the trigger box on a child at its origin.
            box("Bolt", {0, 0, 0}, glm::vec3(0.1875f), true)->SetParent(projectile, false);
        }
    }

    // Keeps the bolts on the grid by turning them back at its edges.
    void Bounce() {
        // The sign flips whichever way the bolt is heading, so this counts on the next step,
        // equally long, bringing it back inside. One still outside at the next call would be
        // turned outwards again.
        for (pm::Rigidbody* b : bolts) {
            glm::vec3 p = b->sceneObject().position();
            if (p.x < 0 || p.x > GRID - 1) b->velocity.x = -b->velocity.x;
            if (p.z < 0 || p.z > GRID - 1) b->velocity.z = -b->velocity.z;
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    pm::Time::Reset();
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    pm::PhysicsWorld& world = level.scene.Module<pm::PhysicsWorld>();
    for (auto _ : state) {
        // The turning back is timed along with the step, a short pass over the bolts.
        world.PhysicsPhase(DT);
        level.Bounce();
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
// Arguments are obstacles, then bolts. With the floor and 20 characters, {300, 100} creates 421
// boxes.
BENCHMARK(BM_PhysicsStep)
    ->Args({300, 100})
    ->Args({600, 100})
    ->Args({300, 300})
    ->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTheGrid(benchmark::State& state) {
    pm::Time::Reset();
    Level level(300, 100);
    const float inf = std::numeric_limits<float>::infinity();
    int i = 0;
    for (auto _ : state) {
        // Cycles through the 60 rows, starting one cell left of the grid. The slanted direction
        // drifts 0.1 in z per unit of x, about 6 rows over the full width, so a ray does not stay
        // in one row.
        float z = static_cast<float>(i++ % GRID);
        pm::RaycastHit hit;
        benchmark::DoNotOptimize(
            pm::Physics::Raycast(level.scene, {-1, 0.5f, z}, {1, 0, 0.1f}, inf, hit));
    }
}
BENCHMARK(BM_RaycastAcrossTheGrid)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllAcrossTheGrid(benchmark::State& state) {
    pm::Time::Reset();
    Level level(300, 100);
    const float inf = std::numeric_limits<float>::infinity();
    int i = 0;
    for (auto _ : state) {
        float z = static_cast<float>(i++ % GRID);
        // The same level and rays as the single-hit benchmark, so the two times can be compared
        // directly. Building and dropping the result is part of the time.
        benchmark::DoNotOptimize(
            pm::Physics::RaycastAll(level.scene, {-1, 0.5f, z}, {1, 0, 0.1f}, inf));
    }
}
BENCHMARK(BM_RaycastAllAcrossTheGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
