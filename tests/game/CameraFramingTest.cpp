// The view on every screen shape: as tuned at 16:9 and wider; on a narrower screen grown just
// enough, and never wider than at 16:9, for the whole arena of every level to be in sight
// after the intro.
#include <gtest/gtest.h>

#include <string>

#include "characters/Player.h"
#include "config/Config.h"
#include "game/CameraFraming.h"
#include "input/Controls.h"
#include "level/LevelArea.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"
#include "support/ScreenCases.h"

namespace pm {
namespace {

using test::ScreenCase;

TEST(CameraFramingScaleTest, TheMostItGrowsIsOnlyBelowSixteenByNine) {
    struct Case {
        int width, height;
        float want;
    };
    for (Case c : {Case{1280, 720, 1}, Case{1920, 1080, 1}, Case{2560, 1440, 1}, Case{844, 390, 1},
                   Case{2400, 1080, 1}, Case{390, 844, (16.0f / 9) / (390.0f / 844)},
                   Case{720, 720, 16.0f / 9}, Case{1024, 768, (16.0f / 9) / (1024.0f / 768)},
                   Case{0, 0, 1}}) {
        EXPECT_FLOAT_EQ(CameraFraming::MaxScale(c.width, c.height), c.want)
            << c.width << "x" << c.height;
    }
}

TEST(CameraFramingScaleTest, FitsTheArenaWithinOneAndTheMost) {
    // Seen from straight above with the target in the middle of a square arena.
    auto shot = [](int side) {
        CameraFraming::Shot s;
        s.arenaWidth = s.arenaHeight = side;
        s.target = {(side - 1) * 0.5f, 0, (side - 1) * 0.5f};
        s.distance = 30;
        return s;
    };
    const float upright = CameraFraming::MaxScale(390, 844);
    struct Case {
        int side, width, height;
        float low, high;
    };
    // At 390x844 the tuned view is 12 x 390 / 844 = 5.5 cells either side of the target.
    for (Case c : {Case{2, 390, 844, 1, 1}, Case{10, 390, 844, 1, 1},
                   Case{12, 390, 844, 1.05f, 1.2f}, Case{16, 390, 844, 1.4f, 1.6f},
                   Case{200, 390, 844, upright, upright},                  // held at the most
                   Case{200, 1280, 720, 1, 1}, Case{200, 844, 390, 1, 1},  // as tuned
                   Case{10, 0, 0, 1, 1}}) {
        const float k = CameraFraming::FitScale(shot(c.side), c.width, c.height);
        EXPECT_GE(k, c.low) << c.side << " on " << c.width << "x" << c.height;
        EXPECT_LE(k, c.high) << c.side << " on " << c.width << "x" << c.height;
    }
}

TEST(CameraFramingScaleTest, IsRecomputedWhenTheLevelOrTheScreenChanges) {
    CameraFraming framing;
    EXPECT_FLOAT_EQ(framing.Scale(390, 844), CameraFraming::MaxScale(390, 844));  // no level yet
    CameraFraming::Shot small;
    small.arenaWidth = small.arenaHeight = 4;
    small.target = {1.5f, 0, 1.5f};
    small.distance = 30;
    framing.SetShot(small);
    EXPECT_FLOAT_EQ(framing.Scale(390, 844), 1);
    CameraFraming::Shot big = small;
    big.arenaWidth = 60;  // too wide for any upright view, even centred
    framing.SetShot(big);
    EXPECT_FLOAT_EQ(framing.Scale(390, 844), CameraFraming::MaxScale(390, 844));
    EXPECT_FLOAT_EQ(framing.Scale(720, 720), CameraFraming::MaxScale(720, 720));
    EXPECT_FLOAT_EQ(framing.Scale(844, 390), 1);
    framing.ClearShot();
    EXPECT_FLOAT_EQ(framing.Scale(720, 720), CameraFraming::MaxScale(720, 720));
}

// The arena's corners on screen (offsets from the view's middle in the camera's axes) with
// the camera looking at `target`.
std::pair<glm::vec2, glm::vec2> ArenaOnScreen(const CameraFraming::Shot& shot, glm::vec3 target) {
    const glm::quat toView = glm::conjugate(
        CameraFraming::Placement(target, shot.distance, shot.tilt, shot.turn).rotation);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.5f, shot.arenaWidth - 0.5f})
        for (float z : {-0.5f, shot.arenaHeight - 0.5f}) {
            const glm::vec3 v = toView * (glm::vec3(x, 0, z) - target);
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
    return {lo, hi};
}

TEST(CameraFramingFollowTest, UprightTheArenaStaysInSightWiderTheFollowIsAsBefore) {
    CameraFraming::Shot shot;
    shot.arenaWidth = 12;
    shot.arenaHeight = 40;  // deeper than an upright view shows at this size
    shot.distance = 30;
    shot.tilt = 55;
    const float size = 12;
    for (int turn : {0, 90, 180, -15}) {
        shot.turn = static_cast<float>(turn);
        SCOPED_TRACE(turn);
        for (glm::vec3 player : {glm::vec3(0, 0, 0), glm::vec3(11, 0, 39), glm::vec3(6, 0, 20)}) {
            // At 16:9 and wider the camera looks at the player, as it always did.
            EXPECT_EQ(CameraFraming::Follow(shot, player, size, 1280, 720), player);
            EXPECT_EQ(CameraFraming::Follow(shot, player, size, 844, 390), player);
            const glm::vec3 t = CameraFraming::Follow(shot, player, size, 390, 844);
            EXPECT_FLOAT_EQ(t.y, 0);
            const auto [lo, hi] = ArenaOnScreen(shot, t);
            const glm::vec2 half(size * 390.0f / 844 * (1 - CameraFraming::EDGE_MARGIN),
                                 size * (1 - CameraFraming::EDGE_MARGIN));
            for (int axis = 0; axis < 2; ++axis) {
                if (hi[axis] - lo[axis] <= 2 * half[axis]) {
                    // It fits: centred.
                    EXPECT_NEAR(lo[axis] + hi[axis], 0, 1e-3f) << axis;
                } else {
                    // It does not: no empty room beyond either of its edges.
                    EXPECT_LE(lo[axis], -half[axis] + 1e-3f) << axis;
                    EXPECT_GE(hi[axis], half[axis] - 1e-3f) << axis;
                }
            }
        }
    }
}

class CameraFramingTest : public test::GameFixture,
                          public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraFramingTest, EveryFloorCellOfEveryLevelIsOnScreenAfterTheIntro) {
    const ScreenCase shape = GetParam();
    scene.Module<Screen>().SetSize(shape.width, shape.height);
    Engine& e = Start();
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    const int levels = static_cast<int>(Config::Instance()->GetLevelConfigModels().size());
    ASSERT_GT(levels, 1);
    for (int index = 0; index < levels; ++index) {
        e.LoadLevelSection(index, 0);
        SkipIntro();
        ASSERT_FALSE(e.camera.isIntro);
        const float k = e.camera.framing.Scale(shape.width, shape.height);
        if (static_cast<float>(shape.width) >= CameraFraming::REFERENCE_ASPECT * shape.height) {
            EXPECT_EQ(k, 1) << "level " << index;
        }
        // The intro's last frame sets the size, at this screen's scale.
        const float tuned = LevelCamera::CAMERA_START_SIZE +
                            (LevelCamera::INTRO_ANIM_DURATION - e.camera.introAnimProgress) *
                                LevelCamera::CAMERA_INTRO_SIZE;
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

// The least growth that does it. At the size the intro ends on one frame late (the least it
// ends on at 60 frames a second), every arena's edge cells are wholly in sight, and a view 5%
// smaller cuts one of them, unless the growth is at its most. And at the tuned size the arena
// spans at least 60% of the screen one way: none is left lost in an empty field (the view is
// centred on the player, who starts near an edge, so an arena cannot always fill more).
using CameraFramingFitTest = test::GameFixture;

TEST_F(CameraFramingFitTest, OnAPhoneHeldUprightTheArenaIsShownNoSmallerThanItNeeds) {
    const int width = 390, height = 844;
    scene.Module<Screen>().SetSize(width, height);
    Engine& e = Start();
    Camera& camera = *Camera::main(scene);
    const float lateEnd = LevelCamera::CAMERA_START_SIZE - LevelCamera::CAMERA_INTRO_SIZE / 60;
    const int levels = static_cast<int>(Config::Instance()->GetLevelConfigModels().size());
    int grown = 0;
    for (int index = 0; index < levels; ++index) {
        e.LoadLevelSection(index, 0);
        SkipIntro();
        const LevelArea& area = *level()->area;
        // The arena's outer corners on screen with the camera at `size`.
        auto bounds = [&](float size) {
            const float kept = camera.orthographicSize;
            camera.orthographicSize = size;
            glm::vec2 low(1e9f), high(-1e9f);
            for (float x : {-0.5f, area.width - 0.5f})
                for (float z : {-0.5f, area.height - 0.5f}) {
                    const glm::vec3 p = camera.WorldToScreenPoint({x, 0, z});
                    low = glm::min(low, glm::vec2(p));
                    high = glm::max(high, glm::vec2(p));
                }
            camera.orthographicSize = kept;
            return std::pair{low, high};
        };
        auto inside = [&](std::pair<glm::vec2, glm::vec2> b) {
            return b.first.x >= 0 && b.first.y >= 0 && b.second.x <= width && b.second.y <= height;
        };
        const float k = e.camera.framing.Scale(width, height);
        if (k < CameraFraming::MaxScale(width, height)) {
            EXPECT_TRUE(inside(bounds(k * lateEnd))) << "level " << index;
            if (k > 1) {
                ++grown;
                EXPECT_FALSE(inside(bounds(0.95f * k * lateEnd)))
                    << "level " << index << " at " << k;
            }
        }
        const auto [low, high] = bounds(k * LevelCamera::CAMERA_START_SIZE);
        EXPECT_GE(std::max((high.x - low.x) / width, (high.y - low.y) / height), 0.6f)
            << "level " << index << " at " << k;
    }
    EXPECT_GT(grown, 0);  // some arena needs the view grown on a phone held upright
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFramingTest, ::testing::ValuesIn(test::PhoneScreens()),
                         test::ScreenName);

using CameraFramingTurnTest = test::GameFixture;

TEST_F(CameraFramingTurnTest, TurningThePhoneKeepsTheViewAsWideAndZoomWithinTheLimits) {
    Engine& e = Start();
    e.LoadLevelSection(5, 0);
    SkipIntro();
    Camera& camera = *Camera::main(scene);
    camera.orthographicSize = 12;  // as after a pinch
    Screen& screen = scene.Module<Screen>();
    screen.SetSize(390, 844);
    const float upright = e.camera.framing.Scale(390, 844);
    EXPECT_GT(upright, 1);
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
