// The figures of one won level turned into a score and stars, and the texts the results
// panel shows for them: the numbers behind the end-of-level screen, free of any UI.
#pragma once

#include <string>

#include "config/ConfigModel.h"

namespace pm {

struct LevelResult {
    // The thresholds of each star, by accuracy percent and by time ratio.
    static constexpr int THREE_STARS_ACCURACY = 80;
    static constexpr int TWO_STARS_ACCURACY = 50;
    static constexpr int ONE_STAR_ACCURACY = 25;
    static constexpr float THREE_STARS_TIME = 1.0f;
    static constexpr float TWO_STARS_TIME = 0.5f;
    static constexpr float ONE_STAR_TIME = 0.25f;
    static constexpr float TIME_SCORE_SCALE = 1000;
    static constexpr float POWER_UP_PENALTY = 0.2f;  // per power-up used
    static constexpr float CONTINUES_FOR_NO_SCORE = 3;

    float timeRatio = 0;
    float timeScore = 0;
    int accuracyPercentage = 0;
    int powerUpsPercentage = 0;   // 0 ... -100
    int continuesPercentage = 0;  // 0 ... 100, shown with a minus sign
    int totalScore = 0;
    int bestScore = 0;  // the stored best before this result
    int stars = 0;

    // `levelTime` in seconds from the first spawn to the last kill (positive), `accuracy` a
    // fraction of spells that hit.
    static LevelResult Compute(const LevelConfigModel& model, float levelTime, float accuracy,
                               float powerUps, float continues, int bestScore);

    // "Nice job!" at three stars, else what the next star asks for.
    std::string RatingText() const;
};

// A float to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(float value);

// The results panel's counters at a fraction `f` (0 ... 1) of their count.
std::string TimeCounterText(float f, float timeScore);
std::string AccuracyCounterText(float f, int accuracyPercentage);
std::string PowerUpsCounterText(float f, int powerUpsPercentage);
std::string ContinuesCounterText(float f, int continuesPercentage);
std::string TotalScoreCounterText(float f, int totalScore);

}  // namespace pm
