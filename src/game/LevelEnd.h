// How a level ends: the monster counter and the win it schedules, leaving through the menu,
// the player's death with its offer of a continue for a rewarded video, and the countdown
// after which the player stands up again.
#pragma once

#include <cstdint>
#include <optional>

#include "game/Level.h"
#include "platform/core/Ref.h"
#include "platform/services/AnalyticsEvent.h"

namespace pm {

class Component;
class GUIController;
class LevelSection;
class Player;
class Text;
struct LevelConfigModel;
enum class AdResult;
enum class SoundType;

class LevelEnd {
public:
    // What the end of a level needs from the game around it: the level on screen with its
    // record and player, the screens, the progress, a way to take the level away, and the
    // component whose delayed calls and scene it uses. Engine is the one host.
    class Host {
    public:
        virtual ~Host() = default;

        // The level on screen, its configuration record, its difficulty and its player; the
        // level and the player may be none.
        virtual LevelSection* CurrentLevel() const = 0;
        virtual const LevelConfigModel& CurrentLevelModel() const = 0;
        virtual int CurrentDifficulty() const = 0;
        virtual Player* CurrentPlayer() const = 0;
        virtual GUIController* Gui() const = 0;
        virtual Text* MonsterCountText() const = 0;
        // The stored best of a level at a difficulty.
        virtual std::optional<Level> BestResult(int id, int difficulty) const = 0;
        // The level goes with its player, spell objects, enemy waves and pending win.
        virtual void ClearLevel() = 0;
        virtual void ShowPowerUpBonusIfNeeded() = 0;
        virtual void PlaySound(SoundType type) = 0;
        // Runs the delayed calls of the level end (on game time) and gives the scene.
        virtual Component& Owner() = 0;
    };

    static constexpr float WON_SOUND_DELAY = 1;   // game seconds after the last kill
    static constexpr float FINISH_DELAY = 3.5f;   // game seconds after the last kill
    static constexpr float CONTINUE_SECONDS = 3;  // the countdown before the player stands up
    // A frame that really took longer than this (the game was in the background) ends the
    // countdown at once, as if it had reached 0.
    static constexpr double COUNTDOWN_GAP = 1;

    explicit LevelEnd(Host& host) : host_(host) {}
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

    Host& host_;
    Ref<LevelSection> winScheduledFor_;  // the level whose last kill scheduled the win
    Ref<LevelSection> finishedLevel_;    // the level whose results are shown
    int64_t countdownStartFrame_ = -1;
};

}  // namespace pm
