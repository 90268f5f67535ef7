// The nearest-foe search: the living foe strictly nearest, seen or not through the level's
// obstacles, and the registry kept apart by side finding what a search of every character
// would, in creation order, as characters come, go and take their side.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characters/CharacterRegistry.h"
#include "level/Obstacle.h"
#include "platform/physics/BoxCollider.h"
#include "support/ArenaFixture.h"

namespace pm {
namespace {

class CharacterRegistryTest : public test::ArenaFixture {
protected:
    void SetUp() override { StartArena(); }
    Character* NearestFoe(Character* c, float maxDistance = 20) {
        return scene.Module<CharacterRegistry>().NearestFoe(*c, maxDistance, false);
    }
};

TEST_F(CharacterRegistryTest, TheNearestFoeIsAliveOnTheOtherSideAndStrictlyNearer) {
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 20, false), nullptr);
    test::Dummy* friendly = AddCharacter({3, 2}, true);  // nearest of all, but a friend
    AddCharacter({2, 3}, false, 0);                      // a dead enemy
    test::Dummy* tieA = AddCharacter({5, 2}, false);
    AddCharacter({2, 5}, false);  // as far as tieA, listed later
    AddCharacter({6, 6}, false);
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 20, false), tieA);
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 20, true), tieA);
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 3, false), nullptr);  // exactly 3 away: out
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 3.01f, false), tieA);
    EXPECT_EQ(engine->combat.GetNearestFoe(tieA, 20, false), friendly);
}

// ---------------------------------------------------------------- line of sight

struct SightCase {
    const char* name;
    std::vector<GridRect> boxes;  // level obstacle boxes
    bool friendBetween;
    bool deadEnemyBetween;
    bool visible;
    std::optional<ObstacleType> obstacleBetween = std::nullopt;  // a terrain obstacle at (5, 2)
    bool mapObjectBetween = false;  // a plain map object with a box at (5, 2)

    friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }
};

class LineOfSightTest : public test::ArenaFixture,
                        public ::testing::WithParamInterface<SightCase> {};

TEST_P(LineOfSightTest, OnlyObstaclesBetweenHideAFoe) {
    const SightCase& c = GetParam();
    if (c.obstacleBetween) UsePackagedAsset(Obstacle::GetObjectPath(*c.obstacleBetween));
    StartArena();
    if (!c.boxes.empty()) level()->GenerateLevelObstacles(c.boxes);
    if (c.friendBetween) AddCharacter({4, 2}, true);
    if (c.deadEnemyBetween) AddCharacter({5, 2}, false, 0);
    if (c.obstacleBetween) {
        SceneObject* o = scene.CreateObject("Obstacle", &level()->sceneObject());
        Obstacle* obstacle = o->AddComponent<Obstacle>();
        obstacle->Setup(level(), *c.obstacleBetween);
        ASSERT_TRUE(obstacle->MoveTo({5, 2}));
    }
    if (c.mapObjectBetween) {
        SceneObject* o = scene.CreateObject("Stone", &level()->sceneObject());
        o->AddComponent<BoxCollider>();
        o->AddComponent<MapObject>()->position = {5, 2};
        o->SetPosition({5, 0.5f, 2});
    }
    test::Dummy* foe = AddCharacter({7, 2}, false);
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 20, true), c.visible ? foe : nullptr);
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 20, false), foe);  // no test asked: found
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineOfSightTest,
    ::testing::Values(SightCase{"Open", {}, false, false, true},
                      SightCase{"BoxBetween", {{5, 0, 1, 5}}, false, false, false},
                      SightCase{"BoxBehind", {{9, 0, 1, 5}}, false, false, true},
                      SightCase{"BoxBeside", {{5, 4, 1, 3}}, false, false, true},
                      SightCase{"FriendBetween", {}, true, false, true},
                      SightCase{"DeadEnemyBetween", {}, false, true, true},
                      SightCase{"TreeBetween", {}, false, false, false, ObstacleType::TREE},
                      SightCase{"ChestBetween", {}, false, false, false, ObstacleType::CHEST},
                      // flowers are no obstacle to the eye: they have no box
                      SightCase{"FlowersBetween", {}, false, false, true, ObstacleType::FLOWERS},
                      SightCase{
                          "PlainMapObjectBetween", {}, false, false, true, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterRegistryTest, AHiddenFoeIsPassedOverForAVisibleOneFartherAway) {
    level()->GenerateLevelObstacles({{4, 0, 1, 5}});
    AddCharacter({5, 2}, false);
    test::Dummy* visible = AddCharacter({2, 8}, false);
    EXPECT_EQ(engine->combat.GetNearestFoe(&player(), 20, true), visible);
}

TEST_F(CharacterRegistryTest, ATieAmongFoesGoesToTheOneCreatedFirstWhateverCameBetween) {
    test::Dummy* enemy = AddCharacter({7, 2}, false);  // the player at (2, 2) is 5 away
    test::Dummy* first = AddCharacter({7, 5}, true);   // 3 away
    AddCharacter({4, 4}, false);                       // an enemy between the two friends
    test::Dummy* second = AddCharacter({4, 2}, true);  // 3 away too
    EXPECT_EQ(NearestFoe(enemy), first);
    EXPECT_EQ(NearestFoe(first), enemy);  // (4, 4) is as near, and listed later

    scene.Destroy(&first->sceneObject());
    Step();
    EXPECT_EQ(NearestFoe(enemy), second);
    // One added in the same frame as a search is found by the next search.
    test::Dummy* closest = AddCharacter({7, 3}, true);
    EXPECT_EQ(NearestFoe(enemy), closest);
    closest->hp = 0;
    EXPECT_EQ(NearestFoe(enemy), second);
}

TEST_F(CharacterRegistryTest, ACharacterIsSortedByTheSideItHasAtTheNextFrame) {
    test::Dummy* enemy = AddCharacter({7, 2}, false);  // 5 from the player
    test::Dummy* other = AddCharacter({4, 3}, false);  // nearer to both
    EXPECT_EQ(NearestFoe(enemy), &player());
    EXPECT_EQ(NearestFoe(&player()), other);
    other->isFriend = true;  // at once it is no foe of the player any more
    EXPECT_EQ(NearestFoe(&player()), enemy);
    Step();
    EXPECT_EQ(NearestFoe(enemy), other);
    EXPECT_EQ(NearestFoe(&player()), enemy);
}

}  // namespace
}  // namespace pm
