// The arrows for enemies out of view: where one goes, when there is none, and the game's
// own arrows for a real level's enemies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"
#include "ui/OffscreenArrows.h"

namespace pm {
namespace {

const PixelRect SCREEN{0, 0, 1280, 720};
constexpr float SIZE = 40, FADE = 80;

bool Clear(glm::vec2 p, const PixelRect& r) {
    return p.x + SIZE / 2 <= r.x || p.x - SIZE / 2 >= r.x + r.width || p.y + SIZE / 2 <= r.y ||
           p.y - SIZE / 2 >= r.y + r.height;
}

TEST(OffscreenArrowsPlaceTest, AtTheEdgeTowardsTheEnemyClearOfTheHudAndFadingIntoView) {
    const PixelRect bar{20, 650, 300, 50};  // a health bar at the top left
    const struct {
        const char* what;
        glm::vec2 target;
        bool arrow;
        glm::vec2 near;  // where the arrow is about (when there is one)
        float angle;     // where it points
    } cases[] = {
        {"in view", {640, 360}, false, {}, 0},
        {"just inside the edge", {1275, 360}, false, {}, 0},
        {"off the right", {1600, 360}, true, {1260, 360}, 0},
        {"off the top", {640, 1000}, true, {640, 700}, 90},
        {"off the left", {-300, 360}, true, {20, 360}, 180},
        {"off the bottom right", {2000, -700}, true, {1076, 20}, -38},
        // Off the top where the bar is: the arrow comes in along the line until clear of it.
        {"off the top over the bar", {-200, 1100}, true, {335, 629}, 139},
        // On screen but hidden under the bar: the arrow stands just off it.
        {"under the bar", {170, 675}, true, {237, 630}, 146},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = OffscreenArrows::Place(c.target, SCREEN, {bar}, SIZE, FADE);
        ASSERT_EQ(a.has_value(), c.arrow);
        if (!a) continue;
        EXPECT_NEAR(a->position.x, c.near.x, 12);
        EXPECT_NEAR(a->position.y, c.near.y, 12);
        EXPECT_NEAR(a->angle, c.angle, 12);
        // Inside the screen and clear of the bar.
        EXPECT_TRUE(a->position.x - SIZE / 2 >= -0.01f && a->position.x + SIZE / 2 <= 1280.01f &&
                    a->position.y - SIZE / 2 >= -0.01f && a->position.y + SIZE / 2 <= 720.01f);
        EXPECT_TRUE(Clear(a->position, bar));
    }
    // It fades in over the fade range as the enemy leaves the view.
    EXPECT_FLOAT_EQ(OffscreenArrows::Place({1300, 360}, SCREEN, {}, SIZE, FADE)->alpha, 0.25f);
    EXPECT_FLOAT_EQ(OffscreenArrows::Place({1500, 360}, SCREEN, {}, SIZE, FADE)->alpha, 1.0f);
    EXPECT_FLOAT_EQ(OffscreenArrows::Place({170, 675}, SCREEN, {bar}, SIZE, FADE)->alpha,
                    25.0f / FADE);
}

TEST(OffscreenArrowsPlaceTest, TurnsPickTheirCellOfTheSheet) {
    EXPECT_EQ(OffscreenArrows::TurnRect(0), glm::vec4(0, 0.75f, 0.25f, 1));
    EXPECT_EQ(OffscreenArrows::TurnRect(90), glm::vec4(0, 0.5f, 0.25f, 0.75f));   // 4th turn
    EXPECT_EQ(OffscreenArrows::TurnRect(-22.5f), glm::vec4(0.75f, 0, 1, 0.25f));  // the 16th
    EXPECT_EQ(OffscreenArrows::TurnRect(350), OffscreenArrows::TurnRect(0));
    for (int k = 0; k < 10; ++k)  // every kind has a colour of its own
        for (int j = 0; j < k; ++j)
            EXPECT_NE(OffscreenArrows::KindColour(static_cast<NPCType>(k)),
                      OffscreenArrows::KindColour(static_cast<NPCType>(j)));
}

class OffscreenArrowsGameTest : public test::GameFixture {};

TEST_F(OffscreenArrowsGameTest, AnEnemyOutOfViewHasItsArrowInTheDump) {
    Engine& e = Start();
    e.LoadLevelSection(16, 0);
    SkipIntro();
    LevelSection* s = level();
    ASSERT_NE(s, nullptr);
    OffscreenArrows* arrows = scene.FindObjectOfType<OffscreenArrows>();
    ASSERT_NE(arrows, nullptr);
    // The player at the right edge, the camera with it; an enemy far off at the left.
    ASSERT_TRUE(e.player->MoveTo({21, 0}));
    NPC* far = s->AddNPC(NPCType::ENEMY5, false, {0, 21}, 1, std::nullopt, false);
    ASSERT_NE(far, nullptr);
    NPC* near = s->AddNPC(NPCType::ENEMY1, false, {20, 2}, 1, std::nullopt, false);
    ASSERT_NE(near, nullptr);
    Step(2);
    ASSERT_FALSE(arrows->shown().empty());
    int farIndex = -1, index = 0;
    for (const Ref<NPC>& n : s->npcs)
        if (n) {
            if (n.get() == far) farIndex = index;
            ++index;
        }
    const auto& shown = arrows->shown();
    ASSERT_EQ(shown.size(), 1u) << "only the enemy out of view";
    EXPECT_EQ(shown[0].npc, farIndex);
    EXPECT_EQ(shown[0].type, NPCType::ENEMY5);
    // Drawn: the first image shows it in the kind's colour, the rest are blank.
    EXPECT_GT(arrows->arrows[0]->color.a, 0);
    EXPECT_EQ(glm::vec3(arrows->arrows[0]->color),
              glm::vec3(OffscreenArrows::KindColour(NPCType::ENEMY5)));
    EXPECT_EQ(arrows->arrows[1]->color.a, 0);

    nlohmann::json dump = nlohmann::json::parse(DumpState(scene, 0));
    ASSERT_EQ(dump["offscreen"].size(), 1u);
    EXPECT_EQ(dump["offscreen"][0]["npc"], farIndex);
    EXPECT_EQ(dump["npcs"][farIndex]["type"], "ENEMY5");
    const float x = dump["offscreen"][0]["edge"][0], y = dump["offscreen"][0]["edge"][1];
    EXPECT_TRUE(x >= 0 && x <= 1280 && y >= 0 && y <= 720) << x << ", " << y;

    // The player beside it: its arrow goes (the other one may now be out of view).
    ASSERT_TRUE(e.player->MoveTo({1, 20}));
    Step(2);
    for (const OffscreenArrows::Arrow& a : arrows->shown()) EXPECT_NE(a.npc, farIndex);
}

}  // namespace
}  // namespace pm
