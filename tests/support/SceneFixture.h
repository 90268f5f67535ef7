// A scene with its frame loop and a fresh clock, stepped at a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pm::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double DT = 1.0 / 60.0;

    SceneFixture() {
        Time::Reset();
        Random::SetFixedSeed(std::nullopt);
        Random::InitState(12345);
        Log::SetEchoToStderr(false);
    }
    ~SceneFixture() override { Log::SetEchoToStderr(true); }

    void Step(int frames = 1, double dt = DT) {
        for (int i = 0; i < frames; ++i) loop.RunFrame(dt);
    }
    // Steps until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = DT) {
        Step(static_cast<int>(seconds / dt + 0.5), dt);
    }
    // Runs frame by frame until `done` holds or `seconds` have passed; true when it held.
    template <class F>
    bool StepUntil(F done, double seconds = 2.0) {
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Outlives the scene, so hooks that run at teardown may still write to it.
    std::vector<std::string> journal;
    Scene scene;
    FrameLoop loop{scene};
};

}  // namespace pm::test
