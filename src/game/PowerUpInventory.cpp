/*
 * Keeps the player's stock of power-ups, spends them in play and hands out new ones. Counts live
 * in powerUps and the end times of timed effects in powerUpFinishTime, both keyed by type. New
 * ones come from a video offered before a level, where ShowPowerUpAlert stores the chosen level
 * for the callbacks that load it later, or from a bonus given at intervals. Both ways add the
 * power-up and save only once the player answers the alert that announces it.
 */
#include "game/PowerUpInventory.h"

#include <algorithm>
#include <string>

#include "characters/Player.h"
#include "game/Engine.h"
#include "game/GameAnalytics.h"
#include "game/GameTexts.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/TextureIds.h"
#include "level/LevelSection.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "sound/SoundType.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

constexpr const char* REWARDED_VIDEO = "rewardedVideo";

// Advert events name no placement of their own: the type says which offer it was.
AnalyticsData PowerUpAdData() {
    return {{"type", std::string("power_up")}};
}

}  // namespace

// Keeps one entry per type: a known type is counted up, and only a new one is appended.
void PowerUpInventory::AddPowerUp(PowerUpType type) {
    bool found = false;
    for (PowerUp& p : powerUps)
        if (p.type == type) {
            p.count += 1;
            found = true;
        }
    if (!found) powerUps.emplace_back(type, 1);
}

// Does not check the count, so the caller must know it is above zero, as ConsumePowerUp does. An
// entry that reaches zero stays in the list for AddPowerUp to count up again.
void PowerUpInventory::RemovePowerUp(PowerUpType type) {
    for (PowerUp& p : powerUps)
        if (p.type == type) p.count -= 1;
}

// Finish times are not erased when an effect ends, so the time has to be compared as well as
// looked up. The finishing moment itself still counts as active.
bool PowerUpInventory::IsPowerUpActive(PowerUpType type) const {
    auto it = powerUpFinishTime.find(type);
    return it != powerUpFinishTime.end() && it->second >= Time::time();
}

// The share of the effect that has passed, from 0 at use to 1 when it is over or was never
// started. With 4 of the 10 seconds left it gives (10 - 4) / 10 = 0.6.
float PowerUpInventory::PowerUpCooldown(PowerUpType type) const {
    auto it = powerUpFinishTime.find(type);
    if (it == powerUpFinishTime.end()) return 1;
    float r = std::max(it->second - Time::time(), 0.0f);
    return (PowerUp::EFFECT_DURATION - r) / PowerUp::EFFECT_DURATION;
}

void PowerUpInventory::ConsumePowerUp(PowerUpType type) {
    Engine& e = engine_;
    Player* p = e.player.get();
    const PowerUp* entry = nullptr;
    for (const PowerUp& u : powerUps)
        if (u.type == type) {
            entry = &u;
            break;
        }
    // Refused without a living player, while the same effect still runs, or with none in stock.
    // The missing entry is tested before its count is read.
    if (!p || p->hp <= 0 || IsPowerUpActive(type) || !entry || entry->count <= 0) {
        e.Pulse();
        e.PlaySound(SoundType::ERROR);
        if (GUIController* gui = e.guiController.get())
            gui->quickSlots.PowerUpRefused(type, !entry || entry->count <= 0);
        return;
    }
    RemovePowerUp(type);
    e.PlaySound(SoundType::POWER_UP);
    e.Pulse();
    if (LevelSection* s = e.currentLevelSection.get()) s->numberOfPowerUps += 1;
    if (GUIController* gui = e.guiController.get()) gui->quickSlots.UpdateQuickSlots(p);
    if (type == PowerUpType::HEAL) {
        p->ChangeHP(PowerUp::HEAL_INCREASE, DamageType::NONE);
        Scene& scene = e.scene();
        if (SceneObject* fx =
                Resources::Instantiate(ObjectIds::POTION_USAGE, scene, &p->sceneObject())) {
            fx->localPosition = glm::vec3(0.0f);
            scene.Destroy(fx, 2.0f);
        }
    } else {
        // Used at game time 100, the effect ends at 110. The check above refuses a second use
        // until then, so a running effect is neither extended nor restarted.
        powerUpFinishTime[type] = Time::time() + PowerUp::EFFECT_DURATION;
    }
    // With a level id below 1 the use is not saved here.
    if (e.currentLevelSectionModel.id >= 1) e.SaveGame();
}

// The name is both the last part of the texture path and the type sent with the bonus event, so
// renaming one changes both.
const char* PowerUpInventory::PowerUpPictureName(PowerUpType type) {
    switch (type) {
        case PowerUpType::HEAL:
            return "heal";
        case PowerUpType::INCREASE_DAMAGE:
            return "damage";
        case PowerUpType::AIM:
            return "aim";
    }
    return "heal";
}

std::string PowerUpInventory::PowerUpPicture(PowerUpType type) {
    return std::string(TextureIds::POWER_UPS_FOLDER) + PowerUpPictureName(type);
}

const char* PowerUpInventory::PowerUpTextName(PowerUpType type) {
    switch (type) {
        case PowerUpType::HEAL:
            return GameTexts::POWER_UP_HEAL_NAME;
        case PowerUpType::INCREASE_DAMAGE:
            return GameTexts::POWER_UP_DAMAGE_NAME;
        case PowerUpType::AIM:
            return GameTexts::POWER_UP_AIM_NAME;
    }
    return GameTexts::POWER_UP_HEAL_NAME;
}

void PowerUpInventory::ShowPowerUpAlert(int levelIndex, int difficulty) {
    Engine& e = engine_;
    e.currentDifficulty = difficulty;
    selectedLevel = levelIndex;
    Services& services = e.scene().Module<Services>();
    GameAnalytics(services.analytics())
        .AdOffer(services.rewardedVideo().network(), "", PowerUpAdData());
    GUIController* gui = e.guiController.get();
    if (!gui) return;
    gui->ShowPowerUpAlert([this](int i) {
        Engine& en = engine_;
        if (i != 0) {
            en.LoadLevelSection(selectedLevel, en.currentDifficulty);
            return;
        }
        Services& s = en.scene().Module<Services>();
        if (!s.rewardedVideo().IsReady(REWARDED_VIDEO)) return;
        GameAnalytics(s.analytics()).AdStart(s.rewardedVideo().network(), "", PowerUpAdData());
        s.rewardedVideo().Show(REWARDED_VIDEO, [this](AdResult r) { HandlePowerUpShowResult(r); });
    });
}

void PowerUpInventory::HandlePowerUpShowResult(AdResult result) {
    Engine& e = engine_;
    Services& s = e.scene().Module<Services>();
    if (result != AdResult::FINISHED) {
        // A video that was not finished earns nothing, but the chosen level still starts.
        e.LoadLevelSection(selectedLevel, e.currentDifficulty);
        GameAnalytics(s.analytics()).AdSkip(s.rewardedVideo().network(), "", PowerUpAdData());
        return;
    }
    GameAnalytics(s.analytics()).AdComplete(s.rewardedVideo().network(), "", PowerUpAdData());
    // The bounds are written for three types; a longer list needs them changed here and in
    // ShowPowerUpBonusIfNeeded.
    PowerUpType t = ALL_POWER_UP_TYPES[static_cast<size_t>(Random::Range(0, 3))];
    if (GUIController* gui = e.guiController.get())
        gui->ShowSelectorAlert(
            GameTexts::POWER_UP_BONUS_TITLE, GameTexts::PowerUpWon(PowerUpTextName(t)),
            {GameTexts::OK}, PowerUpPicture(t), 0, [this, t](int) {
                // The power-up is added and saved before the level loads.
                AddPowerUp(t);
                engine_.SaveGame();
                engine_.LoadLevelSection(selectedLevel, engine_.currentDifficulty);
            });
}

void PowerUpInventory::ShowPowerUpBonusIfNeeded() {
    Engine& e = engine_;
    int64_t now = Time::LocalNowTicks() / Time::TICKS_PER_SECOND;
    // Both times are whole seconds of the local clock. If the clock is set back the difference
    // turns negative and no bonus comes.
    if (now - lastPowerUpBonusTime < BONUS_POWER_UP_INTERVAL) return;
    // Set before the alert opens, so another call while it waits for an answer gives no second
    // bonus.
    lastPowerUpBonusTime = now;
    PowerUpType t = ALL_POWER_UP_TYPES[static_cast<size_t>(Random::Range(0, 3))];
    GameAnalytics::Of(e.scene()).CustomEvent(GameAnalytics::DAILY_BONUS,
                                             {{"type", std::string(PowerUpPictureName(t))}});
    if (GUIController* gui = e.guiController.get())
        gui->ShowSelectorAlert(GameTexts::POWER_UP_BONUS_TITLE,
                               GameTexts::PowerUpDailyBonus(PowerUpTextName(t)), {GameTexts::OK},
                               PowerUpPicture(t), 0, [this, t](int) {
                                   AddPowerUp(t);
                                   engine_.SaveGame();
                               });
}

}  // namespace pm
