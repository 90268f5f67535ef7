/*
 * Checks the two ways of comparing JSON game states: a hash of their canonical text, which tells
 * whether they differ, and a search that names the first differing field with both its values.
 * Both have to be independent of the order in which keys were written.
 */
#include <gtest/gtest.h>

#include "app/StateHash.h"

namespace pm {
namespace {

using Json = nlohmann::json;

TEST(StateHashTest, KeyOrderDoesNotChangeTheHashButAValueDoes) {
    Json a = Json::parse(R"({"b": 1, "a": {"y": [1, 2], "x": 0.1}})");
    Json b = Json::parse(R"({"a": {"x": 0.1, "y": [1, 2]}, "b": 1})");
    EXPECT_EQ(StateHash::Of(a), StateHash::Of(b));
    EXPECT_EQ(StateHash::Canonical(a), R"({"a":{"x":0.1,"y":[1,2]},"b":1})");
    // A change of one ten-millionth, deep in the object, must still reach the hash, so numbers
    // can't be rounded coarsely on the way.
    b["a"]["x"] = 0.1000001;
    EXPECT_NE(StateHash::Of(a), StateHash::Of(b));
}

TEST(StateHashTest, TheFirstDifferingFieldIsNamedByItsPointer) {
    const Json recorded = Json::parse(
        R"({"frame": 9, "player": {"cell": [5, 2], "hp": 3}, "npcs": [{"hp": 1}, {"hp": 2}]})");
    struct Case {
        const char* replayed;
        const char* expected;
    };
    // An empty expected string means no difference. Only the first one is reported: in the third
    // row both `cell` and `hp` differ, and `cell` sorts earlier, so the answer is /player/cell/0.
    // Arrays of unequal length are reported as item counts at the array's own pointer.
    const Case cases[] = {
        {R"({"frame": 9, "player": {"cell": [5, 2], "hp": 3}, "npcs": [{"hp": 1}, {"hp": 2}]})",
         ""},
        // Sorted-key order: "frame" < "npcs" < "player", so the earliest key wins.
        {R"({"frame": 8, "player": {"cell": [7, 2], "hp": 3}, "npcs": [{"hp": 1}, {"hp": 2}]})",
         "/frame: recorded 9, replayed 8"},
        {R"({"frame": 9, "player": {"cell": [7, 2], "hp": 1}, "npcs": [{"hp": 1}, {"hp": 2}]})",
         "/player/cell/0: recorded 5, replayed 7"},
        {R"({"frame": 9, "player": {"cell": [5, 2], "hp": 3}, "npcs": [{"hp": 1}]})",
         "/npcs: recorded 2 items, replayed 1"},
        {R"({"frame": 9, "player": {"cell": [5, 2]}, "npcs": [{"hp": 1}, {"hp": 2}]})",
         "/player/hp: recorded 3, replayed absent"},
        {R"({"frame": 9, "player": null, "npcs": [{"hp": 1}, {"hp": 2}]})",
         R"(/player: recorded {"cell":[5,2],"hp":3}, replayed null)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateHash::FirstDifference(recorded, Json::parse(c.replayed)), c.expected)
            << c.replayed;
}

}  // namespace
}  // namespace pm
