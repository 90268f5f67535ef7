// The radix sort orders like a stable comparison sort of the same floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/RadixSort.h"

namespace pm {
namespace {

struct Item {
    float key;
    int tag;  // the place it arrived in, to see that ties keep their order
};

std::vector<Item> Tagged(const std::vector<float>& keys) {
    std::vector<Item> items;
    for (size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], static_cast<int>(i)});
    return items;
}

// The expected order comes from std::stable_sort on the float itself, and tags are compared as
// well as keys, so equal keys that swap places still fail. The input must not mix -0.0f and 0.0f:
// the comparison treats them as ties, while FloatSortBits puts one below the other.
void ExpectSortsLikeStableSort(const std::vector<float>& keys, const char* what) {
    std::vector<Item> expected = Tagged(keys);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
    std::vector<Item> sorted = Tagged(keys), scratch;
    RadixSortByKey(sorted, scratch, [](const Item& i) { return FloatSortBits(i.key); });
    ASSERT_EQ(sorted.size(), expected.size()) << what;
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i].tag, expected[i].tag) << what << ", place " << i;
        EXPECT_EQ(sorted[i].key, expected[i].key) << what << ", place " << i;
    }
}

TEST(RadixSortTest, OrdersLikeAStableComparisonSort) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> keys;
    };
    // For the ties case {2, 1, 2, 1, 2, 1} the tags must come out as 1, 3, 5, 0, 2, 4: both groups
    // keep their arrival order.
    const Case cases[] = {
        {"none", {}},
        {"one", {3.5f}},
        {"in order", {0, 1, 2, 3, 4}},
        {"backwards", {4, 3, 2, 1, 0}},
        {"ties keep their order", {2, 1, 2, 1, 2, 1}},
        {"all alike", {7, 7, 7, 7}},
        {"either sign", {-1.5f, 2, -30, 0.25f, -0.25f, 1e-30f, -1e-30f}},
        {"infinities at the ends", {5, -inf, inf, -5, 0}},
        {"apart only in the lowest byte", {1.0000001f, 1.0000002f, 1.0f, 1.0000003f}},
        {"apart only in the highest byte", {1, -1, 1, -1}},
    };
    for (const Case& c : cases) ExpectSortsLikeStableSort(c.keys, c.what);
}

TEST(RadixSortTest, ACrowdOfBoxEdgesOnAGrid) {
    // Half-cell steps over a 60-cell field, many on the same edge: what a crowd's boxes give.
    std::mt19937 random(11);
    // The 123 possible cells give keys from -1.45 to 59.55, so 3000 draws put about 24 items on
    // each key, and the lowest three cells are negative.
    std::uniform_int_distribution<int> cell(-2, 120);
    std::vector<float> keys;
    for (int i = 0; i < 3000; ++i) keys.push_back(static_cast<float>(cell(random)) * 0.5f - 0.45f);
    ExpectSortsLikeStableSort(keys, "crowd");
}

// Plain float comparison calls the two zeros equal, so their order is checked on the bits. 1e-45f
// rounds to the smallest positive float, which makes these the closest neighbours on either side
// of zero.
TEST(RadixSortTest, MinusZeroSortsJustBelowZero) {
    EXPECT_LT(FloatSortBits(-0.0f), FloatSortBits(0.0f));
    EXPECT_LT(FloatSortBits(-1e-45f), FloatSortBits(-0.0f));
    EXPECT_LT(FloatSortBits(0.0f), FloatSortBits(1e-45f));
}

}  // namespace
}  // namespace pm
