// The tutorial's blinking move area lies clear of the arena as the camera shows it, on every
// screen: inside the safe area, under the instruction card, large enough for a thumb, on the
// thumb's side where there is room, and on the other side for a left hand.
#include "tutorial/TutorialMoveAreaPlacer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameSettings.h"
#include "level/LevelArea.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"
#include "support/ScreenCases.h"
#include "tutorial/TutorialController.h"

namespace pm {
namespace {

using test::ScreenCase;

class TutorialMoveAreaTest : public test::GameFixture,
                             public ::testing::WithParamInterface<ScreenCase> {
protected:
    // A first run: the tutorial's level, its intro over and the first step asked for.
    void StartTheTutorial() {
        GetParam().ApplyTo(scene.Module<Screen>());
        Start();
        SkipIntro();
        ASSERT_EQ(engine->tutorialController->state, TutorialState::MOVE_RIGHT);
        Step();
    }
    SceneObject& Area() {
        return engine->tutorialController->tutorialMoveAreaCanvasGroup->sceneObject();
    }
    // The arena's cells, their rim included, at the floor and at a character's height.
    PixelRect Arena() {
        const LevelArea& level = *engine->currentLevelSection->area;
        const Camera& camera = *Camera::main(scene);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float x : {-1.5f, static_cast<float>(level.width) + 0.5f})
            for (float z : {-1.5f, static_cast<float>(level.height) + 0.5f})
                for (float y : {0.0f, 1.0f}) {
                    const glm::vec3 p = camera.WorldToScreenPoint({x, y, z});
                    lo = glm::min(lo, glm::vec2(p));
                    hi = glm::max(hi, glm::vec2(p));
                }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

TEST_P(TutorialMoveAreaTest, TheMoveAreaLiesClearOfTheArenaOnEveryScreen) {
    StartTheTutorial();
    const ScreenCase c = GetParam();
    const PixelRect area = RectTransform::Of(Area()).screenRect();
    const PixelRect arena = Arena();
    EXPECT_FALSE(test::Overlap(area, arena))
        << "area " << area.x << "," << area.y << " " << area.width << "x" << area.height
        << " arena " << arena.x << "," << arena.y << " " << arena.width << "x" << arena.height;
    EXPECT_TRUE(test::Inside(area, c.safe));
    SceneObject* card = engine->tutorialController->tutorialText->sceneObject().parent();
    EXPECT_FALSE(test::Overlap(area, RectTransform::Of(*card).screenRect()));
    EXPECT_GE(std::min(area.width, area.height), 88.0f);  // room for a thumb and its drag
    // The stick drawn in it shrinks with it.
    const RectTransform& ring = RectTransform::Of(*Area().child(0));
    const float share = ring.sizeDelta.x / RectTransform::Of(Area()).sizeDelta.x;
    EXPECT_NEAR(ring.screenRect().width, area.width * share, 1.0f);
}

TEST_P(TutorialMoveAreaTest, ALeftHandFindsItOnTheLeftWhereThereIsRoom) {
    StartTheTutorial();
    const float right = RectTransform::Of(Area()).screenCenter().x;
    scene.Module<GameSettings>().SetLeftHanded(true);
    Step(2);
    const PixelRect area = RectTransform::Of(Area()).screenRect();
    EXPECT_FALSE(test::Overlap(area, Arena()));
    EXPECT_LE(RectTransform::Of(Area()).screenCenter().x, right);
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialMoveAreaTest,
                         ::testing::Values(ScreenCase{1280, 720, {0, 0, 1280, 720}},
                                           // upright, under a notch and above a home bar
                                           ScreenCase{390, 844, {0, 34, 390, 763}},
                                           // sideways, the notch on the left
                                           ScreenCase{844, 390, {47, 21, 750, 369}},
                                           ScreenCase{2560, 1440, {0, 0, 2560, 1440}}),
                         test::ScreenName);

// The thumb's side is kept while it has room enough; where the arena leaves room on one side
// only, that side is taken whatever the hand.
TEST(TutorialMoveAreaSpotTest, TheThumbsSideWhenItHasRoomElseTheLargestRoom) {
    const PixelRect safe{0, 0, 1000, 500};
    struct Case {
        const char* name;
        PixelRect arena;
        bool preferLeft;
        bool right, left, below;  // where the spot's centre must lie
    };
    const Case cases[] = {
        {"centred arena, right hand", {300, 100, 400, 300}, false, true, false, false},
        {"centred arena, left hand", {300, 100, 400, 300}, true, false, true, false},
        {"arena on the right", {600, 0, 400, 500}, false, false, true, false},
        {"a little less room on the thumb's side", {200, 100, 560, 300}, false, true, false, false},
        {"far too little room on the thumb's side",
         {150, 100, 800, 300},
         false,
         false,
         true,
         false},
        {"wide arena leaves the bottom", {0, 250, 1000, 250}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spot = TutorialMoveAreaPlacer::ChooseSpot(safe, 500, c.arena, 300, c.preferLeft);
        ASSERT_GT(spot.side, 0);
        const PixelRect r{spot.centre.x - spot.side / 2, spot.centre.y - spot.side / 2, spot.side,
                          spot.side};
        EXPECT_FALSE(test::Overlap(r, c.arena));
        EXPECT_TRUE(test::Inside(r, safe));
        if (c.right) {
            EXPECT_GE(r.x, c.arena.x + c.arena.width);
        }
        if (c.left) {
            EXPECT_LE(r.x + r.width, c.arena.x);
        }
        if (c.below) {
            EXPECT_LE(r.y + r.height, c.arena.y);
        }
    }
    // No room anywhere: no spot.
    EXPECT_EQ(TutorialMoveAreaPlacer::ChooseSpot(safe, 500, {-10, -10, 1020, 520}, 300, false).side,
              0);
}

// A room no taller than the area has one place for it; rounding must not leave none (the
// arena here comes down the screen in steps that are not whole pixels).
TEST(TutorialMoveAreaSpotTest, ARoomJustTheAreasHeightStillHoldsIt) {
    const PixelRect safe{0, 0, 1280, 720};
    for (int step = 0; step < 400; ++step) {
        const PixelRect arena{55, 200 + 0.1371f * static_cast<float>(step), 1080, 783.8f};
        SCOPED_TRACE(arena.y);
        const auto spot = TutorialMoveAreaPlacer::ChooseSpot(safe, 508, arena, 300, false);
        ASSERT_GT(spot.side, 0);
        const PixelRect r{spot.centre.x - spot.side / 2, spot.centre.y - spot.side / 2, spot.side,
                          spot.side};
        EXPECT_LE(r.y + r.height, arena.y + 1e-3f);
        EXPECT_TRUE(test::Inside(r, safe));
    }
}

}  // namespace
}  // namespace pm
