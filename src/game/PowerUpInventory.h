// The power-ups the player holds, their timed effects, and how new ones come: the rewarded
// video offered before a level and the free bonus at most once a day.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/GameTypes.h"
#include "game/PowerUp.h"

namespace pm {

class Engine;
enum class AdResult;

class PowerUpInventory {
public:
    static constexpr int64_t BONUS_POWER_UP_INTERVAL = 86400;  // seconds between free bonuses

    explicit PowerUpInventory(Engine& engine) : engine_(engine) {}
    PowerUpInventory(const PowerUpInventory&) = delete;
    PowerUpInventory& operator=(const PowerUpInventory&) = delete;

    std::vector<PowerUp> powerUps;
    std::map<PowerUpType, float> powerUpFinishTime;  // game time each running effect ends
    int64_t lastPowerUpBonusTime = 0;                // local clock, whole seconds
    int selectedLevel = 0;  // the level chosen in the selector, while its offer is open

    void AddPowerUp(PowerUpType type);
    void RemovePowerUp(PowerUpType type);
    // Uses one from the quick slots: the heal at once, the others for a while.
    void ConsumePowerUp(PowerUpType type);
    // Ends every running effect (a new level starts without them).
    void ResetPowerUps() { powerUpFinishTime.clear(); }
    bool IsPowerUpActive(PowerUpType type) const;
    // 1 when ready, rising from 0 while an effect runs.
    float PowerUpCooldown(PowerUpType type) const;

    // The offer before a level: a rewarded video for one random power-up, or play on.
    void ShowPowerUpAlert(int levelIndex, int difficulty);
    void HandlePowerUpShowResult(AdResult result);
    void ShowPowerUpBonusIfNeeded();

    static const char* PowerUpPictureName(PowerUpType type);
    // The resource path of the power-up's picture.
    static std::string PowerUpPicture(PowerUpType type);
    static const char* PowerUpTextName(PowerUpType type);

private:
    Engine& engine_;
};

}  // namespace pm
