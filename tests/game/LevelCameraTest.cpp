// The camera over the level: the intro zoom, its clock, and where the camera stands.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Player.h"
#include "game/LevelCamera.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

using LevelCameraTest = test::GameFixture;

// Runs the zoom past its end and then checks the placement, which is computed from two angles and
// a distance around the player.
TEST_F(LevelCameraTest, IntroZoomAndTheCameraPlacement) {
    Engine& e = Start();
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    // Frames of 1/60 s: after the first frame the size follows 12 + (3 - progress) * 100.
    EXPECT_NEAR(camera->orthographicSize, 12 + (3 - e.camera.introAnimProgress) * 100, 1e-3);
    // With the time scale at 0 the progress must not move at all, hence the exact comparison of
    // floats after 30 frames.
    Time::SetTimeScale(0);
    float before = e.camera.introAnimProgress;
    Step(30);
    EXPECT_EQ(e.camera.introAnimProgress, before);  // paused: the intro waits
    Time::SetTimeScale(1);
    e.camera.introAnimProgress = 2.99f;
    Step(1, 0.03);  // crosses 3 s: 12 + (3 - 3.02) * 100 = 10, and the intro ends
    EXPECT_NEAR(camera->orthographicSize, 10, 1e-3);
    EXPECT_FALSE(e.camera.isIntro);
    Step(10);
    EXPECT_NEAR(camera->orthographicSize, 10, 1e-3);  // stays

    struct Case {
        int a, b;
    };
    // With angles 90 and 0 the offset is 20 * (0, 0, -1), so the camera stands level with the
    // target. With 0 and 0 it is (0, 20, 0), straight overhead.
    for (Case c : {Case{90, 0}, Case{0, 0}, Case{50, 180}, Case{45, 90}}) {
        e.camera.angle1 = c.a;
        e.camera.angle2 = c.b;
        e.camera.cameraDistance = 20;
        e.camera.UpdateCamera();
        glm::vec3 t = e.player->sceneObject().position();
        // The camera aims at the ground under the player, so the player's own height must not
        // count.
        t.y = 0;
        float a = glm::radians(static_cast<float>(c.a)), b = glm::radians(static_cast<float>(c.b));
        glm::vec3 want = t + 20.0f * glm::vec3(-std::sin(a) * std::sin(b), std::cos(a),
                                               -std::sin(a) * std::cos(b));
        glm::vec3 got = camera->sceneObject().position();
        EXPECT_NEAR(got.x, want.x, 1e-3) << c.a << "," << c.b;
        EXPECT_NEAR(got.y, want.y, 1e-3) << c.a << "," << c.b;
        EXPECT_NEAR(got.z, want.z, 1e-3) << c.a << "," << c.b;
        glm::vec3 f = camera->sceneObject().forward();
        glm::vec3 toTarget = glm::normalize(t - got);
        // Both vectors have length 1, so a dot product near 1 means they point the same way.
        EXPECT_NEAR(glm::dot(f, toTarget), 1.0f, 1e-4);
    }
}

TEST_F(LevelCameraTest, AFingerDraggingThroughTheIntroDoesNotShortenIt) {
    Engine& e = Start();
    e.LoadLevelSection(1, 0);
    const float loaded = Time::time();
    Input& input = scene.Module<Input>();
    // Every frame a move: each calls the move commands, which place the camera as well.
    const glm::vec2 centre{640, 360};
    input.QueueTouch(0, TouchAction::DOWN, centre.x, centre.y);
    Step();
    int frame = 0;
    // The limit counts from the load, not from this call, so the second drag goes on from 2.5 s to
    // just past 3 s. Offsets alternate between 100 and 90, which makes every frame a real move.
    auto drag = [&](double seconds) {
        while (Time::time() - loaded < seconds) {
            const float dx = (frame++ % 2) ? 90.0f : 100.0f;
            input.QueueTouch(0, TouchAction::MOVE, centre.x + dx, centre.y);
            Step();
        }
    };
    drag(2.5);
    EXPECT_TRUE(e.camera.isIntro) << "at " << Time::time() - loaded << " s";
    // Placing the camera must not advance the intro: the progress has to match the elapsed time
    // within one and a half frames.
    EXPECT_NEAR(e.camera.introAnimProgress, Time::time() - loaded, 1.5 * DT);
    EXPECT_TRUE(level()->npcs.empty());
    EXPECT_FALSE(e.spawnRoutine);
    EXPECT_GT(e.player->position.x, static_cast<int>(e.currentLevelSectionModel.start.x))
        << "the drag did move the player";
    drag(3.0 + 1.5 * DT);
    EXPECT_FALSE(e.camera.isIntro);
    EXPECT_TRUE(e.spawnRoutine);
}

TEST_F(LevelCameraTest, TheSoundListenerFacesTheTurnOfTheLevelLoadedLast) {
    Engine& e = Start();
    ASSERT_TRUE(e.audioListener);
    // Level 0 turns 180 degrees, 4 turns 90, 1 does not turn: each load sets the turn anew.
    for (int levelIndex : {0, 4, 4, 1}) {
        // Loading level 4 twice catches a turn that is added instead of set: 90 would become 180.
        e.LoadLevelSection(levelIndex, 0);
        const float turn = static_cast<float>(e.currentLevelSectionModel.camera.y);
        EXPECT_EQ(e.camera.angle2, static_cast<int>(turn));
        const glm::quat want = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is ignored.
        EXPECT_NEAR(std::abs(glm::dot(e.audioListener->localRotation, want)), 1.0f, 1e-5f)
            << "level " << levelIndex;
    }
}

}  // namespace
}  // namespace pm
