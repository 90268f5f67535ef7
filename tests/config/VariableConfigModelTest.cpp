// Level-scaled values: the formulas, when the shared random source is drawn, and flooring.
#include <gtest/gtest.h>

#include <vector>

#include "config/VariableConfigModel.h"
#include "platform/core/Random.h"

namespace pm {
namespace {

class VariableConfigModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::SetFixedSeed(std::nullopt);
        Random::InitState(SEED);
    }
    // The source has made exactly `draws` draws since it was seeded with SEED.
    static void ExpectDrawsSinceSeed(int draws) {
        std::vector<float> next;
        for (int i = 0; i < 3; ++i) next.push_back(Random::Value());
        Random::InitState(SEED);
        for (int i = 0; i < draws; ++i) Random::Value();
        std::vector<float> expected;
        for (int i = 0; i < 3; ++i) expected.push_back(Random::Value());
        EXPECT_EQ(next, expected) << "expected " << draws << " draws";
    }
    static constexpr uint32_t SEED = 2024;
};

TEST_F(VariableConfigModelTest, FixedValueIsExactAndDrawsNothing) {
    VariableConfigModel v{50, 10, 0, 0};
    EXPECT_EQ(v.GetValue(2), 70.0f);
    EXPECT_EQ(v.GetMinValue(2), 70.0f);
    EXPECT_EQ(v.GetMaxValue(2), 70.0f);
    EXPECT_EQ(v.GetFloorValue(2.5f), 75);
    // Four uses and the source is where it was seeded.
    ExpectDrawsSinceSeed(0);
}

TEST_F(VariableConfigModelTest, EachUseOfARandomPartDrawsOnce) {
    struct Case {
        VariableConfigModel v;
        float level;
    };
    // A zero constant spread still draws when the per-level spread is set, even at level 0
    // where the spread itself is 0.
    const Case cases[] = {{{10, 0, 4, 0}, 0}, {{10, 0, 0, 2}, 0}, {{10, 1, 0, 2}, 3}};
    for (const Case& c : cases) {
        Random::InitState(SEED);
        float u = Random::Value();
        Random::InitState(SEED);
        float spread = c.v.maxRandomConstant + c.v.maxRandomLinearLevelMultiplier * c.level;
        float base = c.v.constant + c.v.linearLevelMultiplier * c.level;
        EXPECT_FLOAT_EQ(c.v.GetValue(c.level), u * spread + base);
        ExpectDrawsSinceSeed(1);
        // Bounds never draw.
        Random::InitState(SEED);
        EXPECT_FLOAT_EQ(c.v.GetMinValue(c.level), base);
        EXPECT_FLOAT_EQ(c.v.GetMaxValue(c.level), base + spread);
        ExpectDrawsSinceSeed(0);
    }
}

TEST_F(VariableConfigModelTest, NegativeSpreadLowersTheValue) {
    VariableConfigModel v{10, 0, -4, 0};
    for (int i = 0; i < 200; ++i) {
        float value = v.GetValue(0);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, 6.0f);
    }
    EXPECT_EQ(v.GetMaxValue(0), 6.0f);
    EXPECT_EQ(v.GetMinValue(0), 10.0f);
}

TEST_F(VariableConfigModelTest, FloorGoesTowardMinusInfinity) {
    struct Case {
        VariableConfigModel v;
        float level;
        int floor;
    };
    const Case cases[] = {
        {{-0.5f, 0, 0, 0}, 0, -1}, {{-2, 0, 0, 0}, 0, -2},  {{0, -0.25f, 0, 0}, 3, -1},
        {{2.99f, 0, 0, 0}, 0, 2},  {{0.5f, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.GetFloorValue(c.level), c.floor) << c.v.constant;
    // With a spread, the floor is taken of the drawn value, using one draw.
    VariableConfigModel spread{-1, 0, 0.5f, 0};
    Random::InitState(SEED);
    float u = Random::Value();
    Random::InitState(SEED);
    EXPECT_EQ(spread.GetFloorValue(0), u * 0.5f - 1 < 0 ? -1 : 0);
    ExpectDrawsSinceSeed(1);
}

}  // namespace
}  // namespace pm
