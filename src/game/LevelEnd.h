// How a level ends: the monster counter and the win it schedules, leaving through the menu,
// the player's death with its offer of a continue for a rewarded video, and the countdown
// after which the player stands up again.
#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/services/AnalyticsEvent.h"

namespace pm {

class Engine;
class LevelSection;
enum class AdResult;

class LevelEnd {
public:
    static constexpr float WON_SOUND_DELAY = 1;   // game seconds after the last kill
    static constexpr float FINISH_DELAY = 3.5f;   // game seconds after the last kill
    static constexpr float CONTINUE_SECONDS = 3;  // the countdown before the player stands up
    // A frame that really took longer than this (the game was in the background) ends the
    // countdown at once, as if it had reached 0.
    static constexpr double COUNTDOWN_GAP = 1;

    explicit LevelEnd(Engine& engine) : engine_(engine) {}
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    bool showContinue = false;  // a continue countdown is running
    int lastContinueValue = 0;  // last number the countdown showed
    float continueTime = 0;     // unscaled time the countdown began

    // "killed/total MONSTERS" on the counter; the last kill schedules the win, once a level.
    void UpdateMonsterCount();
    void PlayWonSound();
    // The results of a won level, or back to the selector (leaving through the menu). Nothing
    // without a level.
    void FinishGame();
    // The player's death animation has ended: the continue is offered, unless the level's
    // results are already up.
    void PlayerDeath();
    void HandleContinueShowResult(AdResult result);
    // Every frame, after the camera: the countdown on real time, the game still paused.
    void UpdateContinueCountdown();
    void FinishTutorial();
    // The data every level event carries.
    AnalyticsData GetAnalyticsData() const;

    // The current level is going (another loads, or it is left): its pending win calls go too.
    void CancelPendingWin();
    bool IsWinPending() const;

private:
    void OnDeathAlertButton(int index);
    // Time back to normal and no death alert or countdown left on screen.
    void LeaveDeathPause();
    void StandUp();

    Engine& engine_;
    Ref<LevelSection> winScheduledFor_;  // the level whose last kill scheduled the win
    Ref<LevelSection> finishedLevel_;    // the level whose results are shown
    int64_t countdownStartFrame_ = -1;
};

}  // namespace pm
