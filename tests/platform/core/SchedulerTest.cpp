/*
 * Checks coroutines and named delayed calls run by the scene's scheduler, and their place in a
 * frame. A Worker starts a routine, which runs at once to its first wait and is then resumed by
 * later steps; its wakes and finished flag show how far it got. Game time waits and delayed calls
 * follow the time scale, real time waits do not, and both routines and calls end with their
 * component. The last test records one whole frame, phase by phase.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/SceneFixture.h"

namespace pm {
namespace {

// The coroutines write to the component's own fields through "this", so resuming one after its
// component is freed would touch dead memory.
class Worker : public Component {
public:
    std::vector<float> wakes;  // game time at each wake
    bool finished = false;

    Routine WaitTwice(float a, float b) {
        co_await WaitSeconds{a};
        wakes.push_back(Time::time());
        co_await WaitSeconds{b};
        wakes.push_back(Time::time());
        finished = true;
    }
    Routine RealWait(float s) {
        co_await WaitRealSeconds{s};
        finished = true;
    }
    Routine Forever() {
        for (;;) {
            co_await WaitNextFrame{};
            wakes.push_back(Time::time());
        }
    }
};

using SchedulerTest = test::SceneFixture;

TEST_F(SchedulerTest, RoutineRunsAtOnceToFirstWaitThenOnGameTime) {
    Worker* w = scene.CreateObject("w")->AddComponent<Worker>();
    bool ranBody = false;
    auto body = [&]() -> Routine {
        ranBody = true;
        co_return;
    };
    (void)w->StartRoutine(body());
    EXPECT_TRUE(ranBody);

    (void)w->StartRoutine(w->WaitTwice(1.0f, 0.5f));
    StepSeconds(0.99);
    EXPECT_TRUE(w->wakes.empty());
    Step();  // frame 60: exactly 1 s of game time
    ASSERT_EQ(w->wakes.size(), 1u);
    EXPECT_NEAR(w->wakes[0], 1.0f, 1e-4);
    StepSeconds(0.5);
    EXPECT_TRUE(w->finished);
}

TEST_F(SchedulerTest, GameTimeWaitsStandStillWhileTimeScaleIsZeroRealTimeDoesNot) {
    Worker* game = scene.CreateObject("g")->AddComponent<Worker>();
    Worker* real = scene.CreateObject("r")->AddComponent<Worker>();
    (void)game->StartRoutine(game->WaitTwice(0.5f, 0.0f));
    (void)real->StartRoutine(real->RealWait(0.5f));
    Time::SetTimeScale(0);
    StepSeconds(1.0);
    EXPECT_TRUE(game->wakes.empty());
    EXPECT_TRUE(real->finished);
    Time::SetTimeScale(1);
    StepSeconds(0.5);
    // Exactly one wake: the second wait is zero long, yet it does not let the routine run straight
    // on to the next entry.
    EXPECT_EQ(game->wakes.size(), 1u);
}

TEST_F(SchedulerTest, StopByHandleAndRoutineEndsWithItsComponent) {
    SceneObject* o = scene.CreateObject("w");
    Worker* w = o->AddComponent<Worker>();
    // Starting the routine only brings it to its first wait, which records nothing, so three steps
    // give three wakes.
    RoutineHandle h = w->StartRoutine(w->Forever());
    Step(3);
    EXPECT_EQ(w->wakes.size(), 3u);
    w->StopRoutine(h);
    Step(3);
    EXPECT_EQ(w->wakes.size(), 3u);
    EXPECT_FALSE(scene.scheduler().IsRunning(h));

    // This time nobody stops the routine by its handle. Destroying the object has to end it and
    // drop it from the scheduler's count.
    RoutineHandle h2 = w->StartRoutine(w->Forever());
    scene.Destroy(o);
    Step(1);
    EXPECT_EQ(scene.scheduler().routineCount(), 0u);
    EXPECT_FALSE(scene.scheduler().IsRunning(h2));
    Step(3);  // nothing resumes into the freed component
}

TEST_F(SchedulerTest, RoutineThatStopsItselfWhileRunning) {
    Worker* w = scene.CreateObject("w")->AddComponent<Worker>();
    // Declared before the lambda that captures it, and set only when StartRoutine returns. The
    // first pass runs inside that call, while the handle is still unset, so the routine waits for
    // its second pass to stop itself.
    RoutineHandle self;
    int passes = 0;
    // The routine reaches its captures through this lambda object, so the lambda must stay in
    // scope for as long as the routine can be resumed.
    auto body = [&]() -> Routine {
        for (;;) {
            ++passes;
            // Stopping does not cut the pass short: the body goes on to its next wait and is not
            // resumed from there, so the count stays at 2.
            if (passes == 2) w->StopRoutine(self);
            co_await WaitNextFrame{};
        }
    };
    self = w->StartRoutine(body());
    Step(5);
    EXPECT_EQ(passes, 2);
}

TEST_F(SchedulerTest, DelayedAndRepeatingCallsCancelByName) {
    Worker* w = scene.CreateObject("w")->AddComponent<Worker>();
    int once = 0, repeats = 0, other = 0;
    w->Invoke("Once", 0.5f, [&] { ++once; });
    w->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++repeats; });
    w->Invoke("Other", 0.5f, [&] { ++other; });
    EXPECT_TRUE(w->IsInvoking("Once"));
    w->CancelInvoke("Other");
    EXPECT_FALSE(w->IsInvoking("Other"));
    StepSeconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(repeats, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_FALSE(w->IsInvoking("Once"));
    Time::SetTimeScale(0);
    StepSeconds(1.0);
    EXPECT_EQ(repeats, 5);
    Time::SetTimeScale(1);
    w->CancelInvoke("Tick");
    StepSeconds(1.0);
    EXPECT_EQ(repeats, 5);
}

// The 0.1 s delay outlasts the frame in which the object dies, so the call falls due only once its
// component is gone.
TEST_F(SchedulerTest, InvokesOfADestroyedComponentNeverRun) {
    SceneObject* o = scene.CreateObject("w");
    Worker* w = o->AddComponent<Worker>();
    int calls = 0;
    w->Invoke("Later", 0.1f, [&] { ++calls; });
    scene.Destroy(o);
    StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, FrameOrderInputStartUpdatePhysicsRoutinesLateRenderDestroy) {
    auto& j = journal;
    // The phase hooks use "j" without a null check, so it has to be set before the first Step. The
    // same goes for the component below.
    struct Sys : SceneModule, FrameSystem {
        explicit Sys(Scene&) {}
        std::vector<std::string>* j = nullptr;
        void InputPhase() override { j->push_back("input"); }
        void PhysicsPhase(float) override { j->push_back("physics"); }
        void LatePhase() override { j->push_back("late"); }
        void RenderPhase() override { j->push_back("render"); }
    };
    struct C : Component {
        std::vector<std::string>* j = nullptr;
        void Start() override { j->push_back("start"); }
        void Update() override { j->push_back("update"); }
        void OnDestroy() override { j->push_back("destroy"); }
    };
    scene.Module<Sys>().j = &j;
    SceneObject* o = scene.CreateObject("o");
    C* c = o->AddComponent<C>();
    c->j = &j;
    c->Invoke("Call", 0, [&] { j.push_back("invoke"); });
    // Requested before the frame begins, yet the object still gets its start, update and delayed
    // call; the destroy hook comes last, after rendering.
    scene.Destroy(o);
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"input", "start", "update", "physics", "invoke", "late",
                                           "render", "destroy"}));
}

}  // namespace
}  // namespace pm
