#include "game/LevelEnd.h"

#include <cmath>
#include <string>

#include "characters/Player.h"
#include "game/GameAnalytics.h"
#include "game/GameTexts.h"
#include "level/LevelSection.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "sound/SoundType.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

constexpr const char* REWARDED_VIDEO = "rewardedVideo";

// Advert events name no placement of their own: the type says which offer it was.
AnalyticsData ContinueAdData() {
    return {{"type", std::string("continue")}};
}

}  // namespace

AnalyticsData LevelEnd::GetAnalyticsData() const {
    return {{"difficulty", host_.CurrentDifficulty()}};
}

// ---------------------------------------------------------------- the win

void LevelEnd::UpdateMonsterCount() {
    LevelSection* s = host_.CurrentLevel();
    if (!s) return;
    if (Text* t = host_.MonsterCountText())
        t->text = GameTexts::MonsterCount(s->numberOfEnemiesKilled, s->numberOfEnemies);
    if (s->numberOfEnemies <= 0 || s->numberOfEnemiesKilled != s->numberOfEnemies) return;
    // The counter may be refreshed again after the last kill; the win comes once.
    if (winScheduledFor_.get() == s) return;
    winScheduledFor_ = s;
    Ref<LevelSection> level(s);
    // Each call checks it still belongs to the level on screen, as a second guard besides
    // the cancelling on every load and leave.
    host_.Owner().Invoke("PlayWonSound", WON_SOUND_DELAY, [this, level] {
        if (level && level.get() == host_.CurrentLevel()) PlayWonSound();
    });
    host_.Owner().Invoke("FinishGame", FINISH_DELAY, [this, level] {
        if (level && level.get() == host_.CurrentLevel()) FinishGame();
    });
}

void LevelEnd::CancelPendingWin() {
    host_.Owner().CancelInvoke("PlayWonSound");
    host_.Owner().CancelInvoke("FinishGame");
    winScheduledFor_.Reset();
}

bool LevelEnd::IsWinPending() const {
    return host_.Owner().IsInvoking("FinishGame");
}

void LevelEnd::PlayWonSound() {
    host_.PlaySound(SoundType::PLAYER_WON);
}

void LevelEnd::FinishGame() {
    LevelSection* s = host_.CurrentLevel();
    if (!s) return;  // nothing to finish: a stale call, or the menu with no level behind it
    LeaveDeathPause();
    GUIController* gui = host_.Gui();
    Player* player = host_.CurrentPlayer();

    if (s->numberOfEnemies >= 1 && s->numberOfEnemies == s->numberOfEnemiesKilled) {
        const LevelConfigModel& m = host_.CurrentLevelModel();
        std::optional<Level> best = host_.BestResult(m.id, host_.CurrentDifficulty());
        const float end = s->finishTime != 0 ? s->finishTime : Time::time();
        const float accuracy = player ? player->GetAccuracy() : 0;
        // When the menu got here first, the results must not come twice; the victory sound
        // still plays when it is due.
        host_.Owner().CancelInvoke("FinishGame");
        finishedLevel_ = s;
        if (gui)
            gui->ShowEndGame(m, end - s->startTime, accuracy,
                             static_cast<float>(s->numberOfPowerUps),
                             static_cast<float>(s->numberOfContinues), best ? best->score : 0);
        return;  // the level stays behind the results
    }

    GameAnalytics analytics = GameAnalytics::Of(host_.Owner().scene());
    const int id = host_.CurrentLevelModel().id;
    if (player && player->hp <= 0)
        analytics.LevelFail(id, GetAnalyticsData());
    else
        analytics.LevelQuit(id, GetAnalyticsData());
    host_.ClearLevel();
    if (gui) gui->ShowLevelSelector();
    host_.ShowPowerUpBonusIfNeeded();
}

void LevelEnd::LeaveDeathPause() {
    // Only reachable from the menu while the game is paused after a death when something
    // other than a touch opened it; the level is left, so the pause and its panels go.
    showContinue = false;
    if (GUIController* gui = host_.Gui()) {
        gui->HideContinueAlert();
        gui->HideDeathAlert();
    }
    Time::SetTimeScale(1);
}

void LevelEnd::FinishTutorial() {
    if (GUIController* gui = host_.Gui()) gui->ShowLevelSelector();
    host_.ShowPowerUpBonusIfNeeded();
}

// ---------------------------------------------------------------- death and continue

void LevelEnd::PlayerDeath() {
    // A death fall that ends under the results of its level offers nothing.
    if (LevelSection* done = finishedLevel_.get(); done && done == host_.CurrentLevel()) return;
    Services& services = host_.Owner().scene().Module<Services>();
    GameAnalytics(services.analytics())
        .AdOffer(services.rewardedVideo().network(), "", ContinueAdData());
    if (GUIController* gui = host_.Gui())
        gui->ShowDeathAlert([this](int i) { OnDeathAlertButton(i); });
}

void LevelEnd::OnDeathAlertButton(int index) {
    if (index != 0) {  // give up: the dead player and the level stay until the next load
        Time::SetTimeScale(1);
        if (GUIController* gui = host_.Gui()) gui->ShowLevelSelector();
        host_.ShowPowerUpBonusIfNeeded();
        return;
    }
    Services& services = host_.Owner().scene().Module<Services>();
    if (!services.rewardedVideo().IsReady(REWARDED_VIDEO)) {
        PlayerDeath();  // no video: the offer comes back
        return;
    }
    GameAnalytics(services.analytics())
        .AdStart(services.rewardedVideo().network(), "", ContinueAdData());
    services.rewardedVideo().Show(REWARDED_VIDEO,
                                  [this](AdResult r) { HandleContinueShowResult(r); });
}

void LevelEnd::HandleContinueShowResult(AdResult result) {
    Services& services = host_.Owner().scene().Module<Services>();
    GameAnalytics analytics(services.analytics());
    const std::string network = services.rewardedVideo().network();
    if (result != AdResult::FINISHED) {
        analytics.AdSkip(network, "", ContinueAdData());
        PlayerDeath();
        return;
    }
    analytics.AdComplete(network, "", ContinueAdData());
    showContinue = true;
    continueTime = Time::unscaledTime();
    // A countdown cut short by a gap may have ended on 3; the next one must still show it.
    lastContinueValue = 0;
    countdownStartFrame_ = Time::frameCount();
}

void LevelEnd::UpdateContinueCountdown() {
    if (!showContinue) return;
    const int n =
        static_cast<int>(std::ceil(continueTime + CONTINUE_SECONDS - Time::unscaledTime()));
    const bool gap =
        Time::frameCount() != countdownStartFrame_ && Time::rawDeltaTime() > COUNTDOWN_GAP;
    if (n <= 0 || gap) {
        StandUp();
        return;
    }
    if (n != lastContinueValue) {
        lastContinueValue = n;
        if (GUIController* gui = host_.Gui()) gui->ShowContinueAlert(GameTexts::ContinueIn(n));
    }
}

void LevelEnd::StandUp() {
    showContinue = false;
    if (Player* p = host_.CurrentPlayer())
        p->Raise();
    else
        Log::Warning("the continue countdown ended with no player to raise");
    if (GUIController* gui = host_.Gui()) gui->HideContinueAlert();
    Time::SetTimeScale(1);
}

}  // namespace pm
