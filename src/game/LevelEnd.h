// How a level ends: the monster counter, the win, the player's death and the continue.
#pragma once

#include "platform/services/AnalyticsEvent.h"

namespace pm {

class Engine;

class LevelEnd {
public:
    explicit LevelEnd(Engine& engine) : engine_(engine) {}
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    bool showContinue = false;  // a continue countdown is running
    int lastContinueValue = 0;  // last number the countdown showed
    float continueTime = 0;     // unscaled time the countdown began

    // "killed/total MONSTERS" on the counter.
    void UpdateMonsterCount();
    // The tutorial is over: the selector, and the daily bonus when due. The tutorial level
    // stays behind the selector.
    void FinishTutorial();
    // A new map for every level event: the difficulty being played.
    AnalyticsData GetAnalyticsData() const;
    // Ends the level. Not won (left through the menu): the fail or quit event, the level and
    // the player go, and the level selector comes back.
    void FinishGame();

private:
    Engine& engine_;
};

}  // namespace pm
