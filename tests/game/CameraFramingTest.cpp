// The view on every screen shape: as tuned at 16:9 and wider, as wide as at 16:9 on a narrower
// screen, so that the whole arena of every level is in sight after the intro.
#include <gtest/gtest.h>

#include <string>

#include "characters/Player.h"
#include "config/Config.h"
#include "game/CameraFraming.h"
#include "input/Controls.h"
#include "level/LevelArea.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

TEST(CameraFramingScaleTest, GrowsOnlyBelowSixteenByNine) {
    struct Case {
        int width, height;
        float want;
    };
    for (Case c : {Case{1280, 720, 1}, Case{1920, 1080, 1}, Case{2560, 1440, 1}, Case{844, 390, 1},
                   Case{2400, 1080, 1}, Case{390, 844, (16.0f / 9) / (390.0f / 844)},
                   Case{720, 720, 16.0f / 9}, Case{1024, 768, (16.0f / 9) / (1024.0f / 768)},
                   Case{0, 0, 1}}) {
        EXPECT_FLOAT_EQ(CameraFraming::Scale(c.width, c.height), c.want)
            << c.width << "x" << c.height;
    }
}

struct ScreenShape {
    int width, height;
};

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class CameraFramingTest : public test::GameFixture,
                          public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(CameraFramingTest, EveryFloorCellOfEveryLevelIsOnScreenAfterTheIntro) {
    const ScreenShape shape = GetParam();
    scene.Module<Screen>().SetSize(shape.width, shape.height);
    Engine& e = Start();
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    const int levels = static_cast<int>(Config::Instance()->GetLevelConfigModels().size());
    ASSERT_GT(levels, 1);
    const float k = CameraFraming::Scale(shape.width, shape.height);
    for (int index = 0; index < levels; ++index) {
        e.LoadLevelSection(index, 0);
        SkipIntro();
        ASSERT_FALSE(e.isIntro);
        // The intro's last frame sets the size, at this screen's scale.
        const float tuned =
            Engine::CAMERA_START_SIZE +
            (Engine::INTRO_ANIM_DURATION - e.introAnimProgress) * Engine::CAMERA_INTRO_SIZE;
        EXPECT_NEAR(camera->orthographicSize, k * tuned, 1e-3) << "level " << index;
        const LevelArea& area = *level()->area;
        int off = 0;
        std::string first;
        for (int x = 0; x < area.width; ++x)
            for (int y = 0; y < area.height; ++y) {
                const glm::vec3 p = camera->WorldToScreenPoint(
                    {static_cast<float>(x), 0.0f, static_cast<float>(y)});
                if (p.x >= 0 && p.x <= static_cast<float>(shape.width) && p.y >= 0 &&
                    p.y <= static_cast<float>(shape.height))
                    continue;
                if (off++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") at " +
                            std::to_string(p.x) + ", " + std::to_string(p.y);
            }
        EXPECT_EQ(off, 0) << "level " << index << ": " << off << " cells off screen, first "
                          << first << "; player on " << e.player->position.x << ", "
                          << e.player->position.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFramingTest,
                         ::testing::Values(ScreenShape{390, 844}, ScreenShape{844, 390},
                                           ScreenShape{1280, 720}),
                         ShapeName);

using CameraFramingTurnTest = test::GameFixture;

TEST_F(CameraFramingTurnTest, TurningThePhoneKeepsTheViewAsWideAndZoomWithinTheLimits) {
    Engine& e = Start();
    e.LoadLevelSection(5, 0);
    SkipIntro();
    Camera& camera = *Camera::main(scene);
    camera.orthographicSize = 12;  // as after a pinch
    Screen& screen = scene.Module<Screen>();
    const float upright = CameraFraming::Scale(390, 844);
    screen.SetSize(390, 844);
    Step();
    EXPECT_NEAR(camera.orthographicSize, 12 * upright, 1e-3);
    EXPECT_NEAR(e.controls->MinZoom(), Controls::MIN_ZOOM * upright, 1e-4);
    EXPECT_NEAR(e.controls->MaxZoom(), Controls::MAX_ZOOM * upright, 1e-4);
    screen.SetSize(844, 390);
    Step();
    EXPECT_NEAR(camera.orthographicSize, 12, 1e-3);
    EXPECT_EQ(e.controls->MinZoom(), Controls::MIN_ZOOM);
    EXPECT_EQ(e.controls->MaxZoom(), Controls::MAX_ZOOM);
}

}  // namespace
}  // namespace pm
