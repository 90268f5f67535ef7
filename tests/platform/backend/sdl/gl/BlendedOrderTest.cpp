// The drawing order of blended things: alpha far to near, then additive gathered by look.
#include "platform/backend/sdl/gl/BlendedOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pm {
namespace {

struct OrderCase {
    std::string name;
    std::vector<BlendedOrder::Entry> given;  // item = the index given
    std::vector<size_t> drawn;               // the items in the order they are drawn
};

class BlendedOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BlendedOrderTest, DrawsInThisOrder) {
    std::vector<BlendedOrder::Entry> entries = GetParam().given;
    for (size_t i = 0; i < entries.size(); ++i) entries[i].item = i;
    BlendedOrder::Arrange(entries);
    std::vector<size_t> drawn;
    for (const BlendedOrder::Entry& e : entries) drawn.push_back(e.item);
    EXPECT_EQ(drawn, GetParam().drawn);
}

// {depth, additive, look}
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendedOrderTest,
    ::testing::Values(
        OrderCase{"AlphaFarToNearEqualDepthsAsGiven",
                  {{1, false, 0}, {5, false, 1}, {3, false, 0}, {3, false, 2}},
                  {1, 2, 3, 0}},
        // Alpha must stay far to near even when that splits a look: no gathering there.
        OrderCase{
            "AlphaLooksAreNotGathered", {{4, false, 0}, {3, false, 1}, {2, false, 0}}, {0, 1, 2}},
        OrderCase{"AdditiveAfterAllAlphaWhateverItsDepth",
                  {{1, false, 0}, {9, true, 1}, {5, false, 0}},
                  {2, 0, 1}},
        // Two burning cells: each a glowing ground and its flames, far to near interleaved.
        OrderCase{"BurningCellsDrawGroundsTogetherThenFlames",
                  {{8, true, 0}, {7.9f, true, 1}, {10, true, 0}, {9.9f, true, 1}},
                  {2, 0, 3, 1}},
        // The look that comes first far to near goes first, each far to near within it.
        OrderCase{"LooksInTheOrderTheyFirstCome",
                  {{2, true, 5}, {6, true, 3}, {4, true, 5}, {1, true, 3}, {5, false, 9}},
                  {4, 1, 3, 2, 0}},
        OrderCase{"Nothing", {}, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pm
