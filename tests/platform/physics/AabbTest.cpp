// Overlap of closed boxes: touching faces, edges and corners count.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/physics/Aabb.h"

namespace pm {
namespace {

// Runs Aabb's overlap and segment checks on hand-picked boxes, with no scene involved. Each
// OverlapCase pairs a second box and a tolerance with the expected answer, and the parameterised
// test holds it against one unit box in both directions. The segment test works on a box of its
// own and reads the second argument as a move from the start point, so a zero move is a point at
// rest.
struct OverlapCase {
    const char* name;
    Aabb other;
    // Largest gap that still counts as touching: with 1e-5, a gap of 0.000005 passes and one of
    // 0.0001 does not.
    float tolerance;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class AabbOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(AabbOverlapTest, AgainstTheUnitBox) {
    const Aabb unit{{0, 0, 0}, {1, 1, 1}};
    const OverlapCase& c = GetParam();
    EXPECT_EQ(unit.Intersects(c.other, c.tolerance), c.expected);
    // Overlap has to be symmetric, so every case is asked the other way round too.
    EXPECT_EQ(c.other.Intersects(unit, c.tolerance), c.expected);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AabbOverlapTest,
    ::testing::Values(OverlapCase{"Overlapping", {{0.5f, 0, 0}, {1.5f, 1, 1}}, 0, true},
                      OverlapCase{
                          "Nested", {{0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f}}, 0, true},
                      OverlapCase{"Enclosing", {{-1, -1, -1}, {2, 2, 2}}, 0, true},
                      OverlapCase{"SharedFace", {{1, 0, 0}, {2, 1, 1}}, 0, true},
                      OverlapCase{"SharedEdge", {{1, 1, 0}, {2, 2, 1}}, 0, true},
                      OverlapCase{"SharedCorner", {{1, 1, 1}, {2, 2, 2}}, 0, true},
                      OverlapCase{"FlatOnTheFace", {{0.2f, 1, 0.2f}, {0.8f, 1, 0.8f}}, 0, true},
                      OverlapCase{"AHairApart", {{1.001f, 0, 0}, {2, 1, 1}}, 0, false},
                      OverlapCase{"ApartOnOneAxisOnly", {{0, 0, 1.5f}, {1, 1, 2}}, 0, false},
                      OverlapCase{"WithinTolerance", {{1.000005f, 0, 0}, {2, 1, 1}}, 1e-5f, true},
                      OverlapCase{"BeyondTolerance", {{1.0001f, 0, 0}, {2, 1, 1}}, 1e-5f, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(AabbSegmentTest, SegmentMeetsTheBoxOnlyWithinItsLength) {
    const Aabb box{{1, 0, 0}, {2, 1, 1}};
    EXPECT_TRUE(box.SegmentTouches({0, 0.5f, 0.5f}, {3, 0, 0}));       // passes through
    EXPECT_TRUE(box.SegmentTouches({0, 0.5f, 0.5f}, {1, 0, 0}));       // ends on the face
    EXPECT_FALSE(box.SegmentTouches({0, 0.5f, 0.5f}, {0.99f, 0, 0}));  // stops short
    EXPECT_FALSE(box.SegmentTouches({0, 0.5f, 0.5f}, {-3, 0, 0}));     // goes the other way
    EXPECT_TRUE(box.SegmentTouches({1.5f, 0.5f, 0.5f}, {0, 0, 0}));    // rests inside
    // From z 0.1 the line is at z 1.1 when it reaches x = 1, already past the box's side at z = 1;
    // from z 0, as below, it is at exactly 1.
    EXPECT_FALSE(box.SegmentTouches({0, 0.5f, 0.1f}, {3, 0, 3}));      // passes a corner by
    EXPECT_TRUE(box.SegmentTouches({0, 0.5f, 0}, {3, 0, 3}));          // grazes that corner
}

}  // namespace
}  // namespace pm
