// Scoring a won level: the time ratio, the percentages, the total with its half-to-even
// rounding, the stars by the weaker of the two rules, and the counters' texts.
#include "ui/LevelResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pm {
namespace {

// Waves of 10 enemies (split over two entries) spawned 3 s apart: 30 s is the par time.
LevelConfigModel TenEnemiesEveryThreeSeconds() {
    LevelConfigModel m;
    m.id = 4;
    m.name = "Frost Fen";
    m.spawnInterval = 3;
    LevelEnemyConfigModel a, b;
    a.count = 6;
    b.count = 4;
    m.enemies = {a, b};
    return m;
}

TEST(LevelResultTest, ScoresAndStars) {
    struct Case {
        const char* name;
        float levelTime, accuracy, powerUps, continues;
        float timeScore;
        int accuracyPercent, powerUpsPercent, continuesPercent, total, stars;
    };
    const Case cases[] = {
        {"three quarters of par", 40, 0.6f, 0, 0, 750, 60, 0, 0, 450, 2},
        {"on par", 30, 0.81f, 0, 0, 1000, 81, 0, 0, 810, 3},
        // 80 % is not more than 80: two stars by accuracy even on par time.
        {"accuracy of exactly 80 %", 30, 0.8f, 0, 0, 1000, 80, 0, 0, 800, 2},
        // A ratio of exactly 0.5 already earns the second star by time.
        {"half of par", 60, 0.9f, 0, 0, 500, 90, 0, 0, 450, 2},
        {"a quarter of par", 120, 0.9f, 0, 0, 250, 90, 0, 0, 225, 1},
        {"too slow for a star", 121, 0.9f, 0, 0, 247.933884f, 90, 0, 0, 223, 0},
        {"accuracy of 25 % earns nothing", 30, 0.25f, 0, 0, 1000, 25, 0, 0, 250, 0},
        // 1000 x 0.9 x 0.8 x (2/3) = 480.
        {"one power-up and one continue", 30, 0.9f, 1, 1, 1000, 90, -20, 33, 480, 3},
        {"two continues", 30, 0.9f, 0, 2, 1000, 90, 0, 67, 300, 3},
        {"five power-ups leave nothing", 30, 0.9f, 5, 0, 1000, 90, -100, 0, 0, 3},
        {"seven power-ups stop at -100 %", 30, 0.9f, 7, 0, 1000, 90, -100, 0, 0, 3},
        {"three continues leave nothing", 30, 0.9f, 0, 3, 1000, 90, 0, 100, 0, 3},
        {"four continues stop at 100 %", 30, 0.9f, 0, 4, 1000, 90, 0, 100, 0, 3},
        {"no hit at all", 30, 0, 0, 0, 1000, 0, 0, 0, 0, 0},
        {"faster than par", 15, 1, 0, 0, 2000, 100, 0, 0, 2000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResult r = LevelResult::Compute(TenEnemiesEveryThreeSeconds(), c.levelTime, c.accuracy,
                                             c.powerUps, c.continues, 123);
        EXPECT_FLOAT_EQ(r.timeScore, c.timeScore);
        EXPECT_EQ(r.accuracyPercentage, c.accuracyPercent);
        EXPECT_EQ(r.powerUpsPercentage, c.powerUpsPercent);
        EXPECT_EQ(r.continuesPercentage, c.continuesPercent);
        EXPECT_EQ(r.totalScore, c.total);
        EXPECT_EQ(r.stars, c.stars);
        EXPECT_EQ(r.bestScore, 123);
    }
}

TEST(LevelResultTest, ALevelTimeOfZeroScoresNoTimeBonusInsteadOfAnEndlessOne) {
    for (float t : {0.0f, -1.0f}) {
        LevelResult r = LevelResult::Compute(TenEnemiesEveryThreeSeconds(), t, 0.9f, 0, 0, 0);
        EXPECT_EQ(r.timeScore, 0) << t;
        EXPECT_EQ(r.totalScore, 0) << t;
        EXPECT_EQ(r.stars, 0) << t;
    }
    // Far beyond any real score, the rounding stops at the ends of the range.
    EXPECT_EQ(RoundHalfEven(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundHalfEven(std::nanf("")), 0);
}

TEST(LevelResultTest, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.5f, 0}, Case{-0.5f, 0},
                          Case{-2.5f, -2}, Case{-20.4f, -20}, Case{33.3333f, 33},
                          Case{66.6667f, 67}, Case{449.5f, 450}, Case{450.5f, 450}})
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    // A total that lands on a half goes to the even side too: 1000 x 0.4125 = 412.5.
    LevelResult r = LevelResult::Compute(TenEnemiesEveryThreeSeconds(), 30, 0.4125f, 0, 0, 0);
    EXPECT_EQ(r.totalScore, 412);
}

TEST(LevelResultTest, RatingNamesTheNextStarsThresholds) {
    struct Case {
        int stars;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "Next star at:\n25% Accuracy, 250 Time"},
          Case{1, "Next star at:\n50% Accuracy, 500 Time"},
          Case{2, "Next star at:\n80% Accuracy, 1000 Time"}, Case{3, "Nice job!"}}) {
        LevelResult r;
        r.stars = c.stars;
        EXPECT_EQ(r.RatingText(), c.text) << c.stars;
    }
    // The first worked example: two stars ask for 80 % and 1000.
    LevelResult r = LevelResult::Compute(TenEnemiesEveryThreeSeconds(), 40, 0.6f, 0, 0, 0);
    EXPECT_EQ(r.RatingText(), "Next star at:\n80% Accuracy, 1000 Time");
}

TEST(LevelResultTest, CountersOnTheWayUpAndAtTheEnd) {
    struct Case {
        float f;
        std::string time, accuracy, powerUps, continues, total;
    };
    // 750.9 time score, 60 %, one power-up and one continue, total 271.
    for (const Case& c :
         {Case{0, "0", "0%", "0", "0", "0"}, Case{0.5f, "375", "30%", "-10%", "-16%", "136"},
          Case{1, "750", "60%", "-20%", "-33%", "271"}}) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(TimeCounterText(c.f, 750.9f), c.time);  // the time counter floors
        EXPECT_EQ(AccuracyCounterText(c.f, 60), c.accuracy);
        EXPECT_EQ(PowerUpsCounterText(c.f, -20), c.powerUps);
        EXPECT_EQ(ContinuesCounterText(c.f, 33), c.continues);
        EXPECT_EQ(TotalScoreCounterText(c.f, 271), c.total);
    }
    // Without power-ups or continues the lines read "0" all the way, never "0%".
    for (float f : {0.0f, 0.3f, 1.0f}) {
        EXPECT_EQ(PowerUpsCounterText(f, 0), "0");
        EXPECT_EQ(ContinuesCounterText(f, 0), "0");
    }
}

}  // namespace
}  // namespace pm
