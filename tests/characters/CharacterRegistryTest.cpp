// The registry kept apart by side: the nearest-foe search must find what a search of every
// character would, in creation order, as characters come, go and take their side.
#include <gtest/gtest.h>

#include "characters/CharacterRegistry.h"
#include "spells/ArenaFixture.h"

namespace pm {
namespace {

class CharacterRegistryTest : public test::ArenaFixture {
protected:
    void SetUp() override { StartArena(); }
    Character* NearestFoe(Character* c, float maxDistance = 20) {
        return scene.Module<CharacterRegistry>().NearestFoe(*c, maxDistance, false);
    }
};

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
