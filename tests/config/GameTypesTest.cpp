// Kind names: exact, case-sensitive, and round trips for every member.
#include <gtest/gtest.h>

#include <string>

#include "config/GameTypes.h"

namespace pm {
namespace {

// Both template arguments are deduced from the array, so a list that grows is covered without a
// change here.
template <class E, size_t N>
void ExpectRoundTrips(const std::array<E, N>& all) {
    for (size_t i = 0; i < N; ++i) {
        // Values must run from 0 without gaps, in the order of the array.
        EXPECT_EQ(static_cast<size_t>(all[i]), i);
        std::string_view name = ToString(all[i]);
        // An empty string is what ToString gives for a value without a name, so it must not pass
        // for one.
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(ParseEnum<E>(name), all[i]) << name;
    }
}

TEST(GameTypesTest, EveryMemberRoundTripsInDeclarationOrder) {
    ExpectRoundTrips(ALL_SPELL_TYPES);
    ExpectRoundTrips(ALL_NPC_TYPES);
    ExpectRoundTrips(ALL_POWER_UP_TYPES);
    ExpectRoundTrips(ALL_OBSTACLE_TYPES);
    EXPECT_EQ(ToString(SpellType::FIREWALL), "FIREWALL");
    EXPECT_EQ(ToString(NPCType::ENEMY10), "ENEMY10");
    EXPECT_EQ(ToString(ObstacleType::DRY_MUSHROOMS), "DRY_MUSHROOMS");
    // 17 is no member; the answer is an empty name.
    EXPECT_EQ(ToString(static_cast<SpellType>(17)), "");
}

TEST(GameTypesTest, OnlyTheExactNameResolves) {
    EXPECT_EQ(ParseEnum<NPCType>("ENEMY1"), NPCType::ENEMY1);
    EXPECT_EQ(ParseEnum<NPCType>("ENEMY10"), NPCType::ENEMY10);
    // Covers case, a bare prefix, numbers just outside the range and a trailing space, which is
    // not trimmed.
    for (const char* wrong : {"enemy1", "Enemy1", "ENEMY", "ENEMY0", "ENEMY11", "ENEMY1 ", ""})
        EXPECT_FALSE(ParseEnum<NPCType>(wrong)) << wrong;
    for (const char* wrong : {"firebolt", "Firebolt", "FIRE_BOLT", "FREEZINGBOLT"})
        EXPECT_FALSE(ParseEnum<SpellType>(wrong)) << wrong;
    // NO_SPELL is a name like the others and parses successfully; it does not signal failure.
    EXPECT_EQ(ParseEnum<SpellType>("NO_SPELL"), SpellType::NO_SPELL);
    EXPECT_EQ(ParseEnum<PowerUpType>("INCREASE_DAMAGE"), PowerUpType::INCREASE_DAMAGE);
    EXPECT_FALSE(ParseEnum<PowerUpType>("heal"));
}

}  // namespace
}  // namespace pm
