#include "ui/LevelResult.h"

#include "game/GameTexts.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace pm {
namespace {

int StarsByAccuracy(int percent) {
    if (percent > LevelResult::THREE_STARS_ACCURACY) return 3;
    if (percent > LevelResult::TWO_STARS_ACCURACY) return 2;
    if (percent > LevelResult::ONE_STAR_ACCURACY) return 1;
    return 0;
}

int StarsByTime(float ratio) {
    if (ratio >= LevelResult::THREE_STARS_TIME) return 3;
    if (ratio >= LevelResult::TWO_STARS_TIME) return 2;
    if (ratio >= LevelResult::ONE_STAR_TIME) return 1;
    return 0;
}

}  // namespace

int RoundHalfEven(float value) {
    // Not std::round, which takes halves away from zero.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(static_cast<double>(value));
    std::fesetround(mode);
    // A score out of int's range (or not a number) must not reach the cast, which would be
    // undefined; it stops at the range's ends.
    if (std::isnan(r)) return 0;
    return static_cast<int>(std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

LevelResult LevelResult::Compute(const LevelConfigModel& model, float levelTime, float accuracy,
                                 float powerUps, float continues, int bestScore) {
    float waveSize = 0;
    for (const LevelEnemyConfigModel& e : model.enemies) waveSize += static_cast<float>(e.count);
    LevelResult r;
    // A level always lasts from a spawn to a later kill; a time of 0 or less is a fault of the
    // caller, and scores as no time bonus rather than an endless one.
    if (levelTime > 0)
        r.timeRatio = waveSize * model.spawnInterval / levelTime;
    else
        Log::Warning("results: a level time of " + std::to_string(levelTime) +
                     " s scores no time bonus");
    r.timeScore = r.timeRatio * TIME_SCORE_SCALE;
    const float p = std::max(-POWER_UP_PENALTY * powerUps, -1.0f);
    const float c = std::min(continues / CONTINUES_FOR_NO_SCORE, 1.0f);
    r.accuracyPercentage = RoundHalfEven(accuracy * 100);
    r.powerUpsPercentage = RoundHalfEven(p * 100);
    r.continuesPercentage = RoundHalfEven(c * 100);
    r.totalScore = RoundHalfEven(r.timeScore * accuracy * (1 + p) * (1 - c));
    r.bestScore = bestScore;
    r.stars = std::min(StarsByAccuracy(r.accuracyPercentage), StarsByTime(r.timeRatio));
    return r;
}

std::string LevelResult::RatingText() const {
    struct Next {
        int accuracy, time;
    };
    static constexpr Next NEXT_STAR[] = {{25, 250}, {50, 500}, {80, 1000}};
    if (stars >= 3) return GameTexts::RESULTS_NICE_JOB;
    const Next& n = NEXT_STAR[std::max(stars, 0)];
    return GameTexts::NextStarAt(n.accuracy, n.time);
}

std::string TimeCounterText(float f, float timeScore) {
    return std::to_string(static_cast<long long>(std::floor(f * timeScore)));
}

std::string AccuracyCounterText(float f, int accuracyPercentage) {
    return std::to_string(RoundHalfEven(f * static_cast<float>(accuracyPercentage))) + "%";
}

std::string PowerUpsCounterText(float f, int powerUpsPercentage) {
    const int n = RoundHalfEven(f * static_cast<float>(powerUpsPercentage));
    return n != 0 ? std::to_string(n) + "%" : "0";
}

std::string ContinuesCounterText(float f, int continuesPercentage) {
    const int n = RoundHalfEven(f * static_cast<float>(continuesPercentage));
    return n != 0 ? "-" + std::to_string(n) + "%" : "0";
}

std::string TotalScoreCounterText(float f, int totalScore) {
    return std::to_string(RoundHalfEven(f * static_cast<float>(totalScore)));
}

}  // namespace pm
