// The orthographic camera: which way the world shows on screen, the size of the view, and the
// round trips between world points, pixels and rays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Transforms.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

constexpr float EPS = 1e-3f;

struct View {
    int width, height;
    float tilt, turn;  // degrees: from straight down, and about the vertical
};

std::string Name(const View& v) {
    return std::to_string(v.width) + "x" + std::to_string(v.height) + " tilt " +
           std::to_string(static_cast<int>(v.tilt)) + " turn " +
           std::to_string(static_cast<int>(v.turn));
}

const std::vector<View> VIEWS = {
    {1280, 720, 50, 0},   {390, 844, 50, 0},  {1280, 720, 50, 90},  {390, 844, 35, -45},
    {1280, 720, 60, 180}, {390, 844, 75, 30}, {1280, 720, 30, 270}, {800, 800, 45, 135},
};

class CameraTest : public test::SceneFixture {
protected:
    static constexpr float DISTANCE = 20.0f;
    const glm::vec3 target{3.0f, 0.0f, 4.0f};

    Camera& MakeCamera(int width, int height, float size = 6.0f) {
        scene.Module<Screen>().SetSize(width, height);
        Camera* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = size;
        return *camera;
    }

    // Straight above the target, swung back by the tilt about -x, turned about +y, then
    // looking at the target: the way the game places its camera.
    void Place(Camera& camera, float tilt, float turn) {
        SceneObject& object = camera.sceneObject();
        object.SetPosition(target + glm::vec3(0, DISTANCE, 0));
        Transforms::RotateAround(object, target, {-1, 0, 0}, tilt);
        Transforms::RotateAround(object, target, {0, 1, 0}, turn);
        Transforms::LookAt(object, target);
    }
};

TEST_F(CameraTest, PlacementFollowsTheClosedForm) {
    Camera& camera = MakeCamera(1280, 720);
    for (const View& v : VIEWS) {
        SCOPED_TRACE(Name(v));
        Place(camera, v.tilt, v.turn);
        float a = glm::radians(v.tilt), b = glm::radians(v.turn);
        glm::vec3 expected = target + DISTANCE * glm::vec3(-std::sin(a) * std::sin(b), std::cos(a),
                                                           -std::sin(a) * std::cos(b));
        glm::vec3 at = camera.sceneObject().position();
        EXPECT_NEAR(at.x, expected.x, EPS);
        EXPECT_NEAR(at.y, expected.y, EPS);
        EXPECT_NEAR(at.z, expected.z, EPS);
        // The camera's own turn about the vertical reads back as the turn it was given.
        float yaw = camera.sceneObject().localEulerAngles().y;
        EXPECT_NEAR(std::remainder(yaw - v.turn, 360.0f), 0.0f, 0.01f);
    }
}

TEST_F(CameraTest, UnturnedViewShowsGridXRightAndGridYUp) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Camera& camera = MakeCamera(w, h);
        Place(camera, 50, 0);
        glm::vec3 centre = camera.WorldToScreenPoint(target);
        EXPECT_NEAR(centre.x, w / 2.0f, EPS);
        EXPECT_NEAR(centre.y, h / 2.0f, EPS);
        EXPECT_NEAR(centre.z, DISTANCE, EPS);

        glm::vec3 plusX = camera.WorldToScreenPoint(target + glm::vec3(1, 0, 0));
        EXPECT_GT(plusX.x, centre.x + 1.0f);  // a mirrored view would put it on the left
        EXPECT_NEAR(plusX.y, centre.y, EPS);
        glm::vec3 plusZ = camera.WorldToScreenPoint(target + glm::vec3(0, 0, 1));
        EXPECT_GT(plusZ.y, centre.y + 1.0f);
        EXPECT_NEAR(plusZ.x, centre.x, EPS);
        EXPECT_GT(plusZ.z, centre.z);  // further away, as "up the screen" should be
        glm::vec3 above = camera.WorldToScreenPoint(target + glm::vec3(0, 1, 0));
        EXPECT_GT(above.y, centre.y + 1.0f);
    }
}

// Touch controls turn a screen drag (dx, dy) by the camera's turn t into the grid vector
// (dx cos t + dy sin t, -dx sin t + dy cos t); the picture must agree for every turn.
TEST_F(CameraTest, ScreenDirectionsMatchTheTurnedGridDirections) {
    for (const View& v : VIEWS) {
        SCOPED_TRACE(Name(v));
        Camera& camera = MakeCamera(v.width, v.height);
        Place(camera, v.tilt, v.turn);
        float t = glm::radians(v.turn);
        glm::vec3 screenRight(std::cos(t), 0, -std::sin(t));  // drag (1, 0)
        glm::vec3 screenUp(std::sin(t), 0, std::cos(t));      // drag (0, 1)
        glm::vec3 centre = camera.WorldToScreenPoint(target);
        glm::vec3 right = camera.WorldToScreenPoint(target + screenRight);
        glm::vec3 up = camera.WorldToScreenPoint(target + screenUp);
        EXPECT_GT(right.x - centre.x, 1.0f);
        EXPECT_NEAR(right.y, centre.y, EPS);
        EXPECT_GT(up.y - centre.y, 1.0f);
        EXPECT_NEAR(up.x, centre.x, EPS);
        scene.DestroyImmediate(&camera.sceneObject());
    }
}

TEST_F(CameraTest, StraightDownKeepsGridYAtTheTop) {
    Camera& camera = MakeCamera(1280, 720);
    Place(camera, 0, 0);
    EXPECT_NEAR(camera.sceneObject().forward().y, -1.0f, EPS);
    glm::vec3 centre = camera.WorldToScreenPoint(target);
    glm::vec3 plusX = camera.WorldToScreenPoint(target + glm::vec3(1, 0, 0));
    glm::vec3 plusZ = camera.WorldToScreenPoint(target + glm::vec3(0, 0, 1));
    EXPECT_GT(plusX.x, centre.x + 1.0f);
    EXPECT_NEAR(plusX.y, centre.y, EPS);
    EXPECT_GT(plusZ.y, centre.y + 1.0f);
    EXPECT_NEAR(plusZ.x, centre.x, EPS);
}

TEST_F(CameraTest, LevelCameraLooksAlongGridY) {
    Camera& camera = MakeCamera(1280, 720);
    Place(camera, 90, 0);
    glm::vec3 at = camera.sceneObject().position();
    EXPECT_NEAR(at.y, 0.0f, EPS);
    EXPECT_NEAR(at.z, target.z - DISTANCE, EPS);
    glm::vec3 forward = camera.sceneObject().forward();
    EXPECT_NEAR(forward.z, 1.0f, EPS);
}

TEST_F(CameraTest, OrthographicSizeIsTheHalfHeightAndWidthFollowsTheAspect) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{390, 844}}) {
        for (float size : {4.0f, 12.0f, 312.0f}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " size " +
                         std::to_string(size));
            Camera& camera = MakeCamera(w, h, size);
            Place(camera, 50, 30);
            const SceneObject& o = camera.sceneObject();
            float aspect = static_cast<float>(w) / h;
            glm::vec3 top = camera.WorldToScreenPoint(target + o.up() * size);
            glm::vec3 rightEdge = camera.WorldToScreenPoint(target + o.right() * size * aspect);
            EXPECT_NEAR(top.y, static_cast<float>(h), 0.01f);
            EXPECT_NEAR(top.x, w / 2.0f, 0.01f);
            EXPECT_NEAR(rightEdge.x, static_cast<float>(w), 0.01f);
            EXPECT_NEAR(rightEdge.y, h / 2.0f, 0.01f);
            // One world unit covers as many pixels across as up: no stretching.
            glm::vec3 c = camera.WorldToScreenPoint(target);
            glm::vec3 r = camera.WorldToScreenPoint(target + o.right());
            glm::vec3 u = camera.WorldToScreenPoint(target + o.up());
            EXPECT_NEAR(r.x - c.x, u.y - c.y, 0.01f);
            EXPECT_NEAR(u.y - c.y, h / (2.0f * size), 0.01f);
            scene.DestroyImmediate(&camera.sceneObject());
        }
    }
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    const glm::vec3 points[] = {{3, 0, 4}, {-2, 0, 7.5f}, {10, 1.5f, -3}, {0.25f, 2.5f, 0.75f}};
    for (const View& v : VIEWS) {
        SCOPED_TRACE(Name(v));
        Camera& camera = MakeCamera(v.width, v.height, 9.0f);
        Place(camera, v.tilt, v.turn);
        for (const glm::vec3& p : points) {
            glm::vec3 s = camera.WorldToScreenPoint(p);
            glm::vec3 back = camera.ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, EPS);

            // The ray under that pixel passes through the point, s.z ahead of the camera.
            Ray ray = camera.ScreenPointToRay({s.x, s.y});
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, EPS);
            glm::vec3 onRay = ray.GetPoint(s.z - camera.nearClipPlane);
            EXPECT_NEAR(glm::distance(onRay, p), 0.0f, 2 * EPS);

            // Down to the ground and back up to the same pixel, as a tap on a cell does.
            if (std::abs(ray.direction.y) > 1e-3f) {
                float along = -ray.origin.y / ray.direction.y;
                glm::vec3 ground = camera.WorldToScreenPoint(ray.GetPoint(along));
                EXPECT_NEAR(ground.x, s.x, 0.01f);
                EXPECT_NEAR(ground.y, s.y, 0.01f);
            }
        }
        scene.DestroyImmediate(&camera.sceneObject());
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    Camera& camera = MakeCamera(390, 844, 7.0f);
    Place(camera, 40, -60);
    glm::mat4 clipFromWorld = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (glm::vec3 p : {glm::vec3(3, 0, 4), glm::vec3(5, 1, 2), glm::vec3(-1, 0, 9)}) {
        glm::vec4 clip = clipFromWorld * glm::vec4(p, 1.0f);
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 s = camera.WorldToScreenPoint(p);
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 390, s.x, 0.01f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 844, s.y, 0.01f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // Depth runs from -1 on the near plane to 1 on the far one.
    const SceneObject& o = camera.sceneObject();
    auto depth = [&](float ahead) {
        glm::vec4 clip = clipFromWorld * glm::vec4(o.position() + o.forward() * ahead, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(camera.nearClipPlane), -1.0f, EPS);
    EXPECT_NEAR(depth(camera.farClipPlane), 1.0f, EPS);
    EXPECT_LT(depth(10.0f), depth(20.0f));
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
    Camera& helper = MakeCamera(1280, 720);
    helper.isMain = false;
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& first = MakeCamera(1280, 720);
    Camera& second = MakeCamera(1280, 720);
    EXPECT_EQ(Camera::main(scene), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(scene), &second);
    first.SetEnabled(true);
    scene.Destroy(&first.sceneObject());
    Step();
    EXPECT_EQ(Camera::main(scene), &second);
}

}  // namespace
}  // namespace pm
