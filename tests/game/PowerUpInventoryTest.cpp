// Power-ups through the hub: the inventory, timed effects and refusals, and the daily bonus.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "support/GameFixture.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

using PowerUpInventoryTest = test::GameFixture;

// Drives the inventory through the whole game and reads the result from its entries, the haptic
// pulses, the level's tally, the alerts and the save file. The first test is one long sequence in
// which later steps rely on the counts and the order of entries left by earlier ones. The second
// moves the stored time of the last bonus around the one-day boundary, then collects the bonus
// with the alert's button.
TEST_F(PowerUpInventoryTest, PowerUpsInventoryEffectsAndRefusals) {
    Engine& e = Start();
    e.inventory.ConsumePowerUp(PowerUpType::AIM);  // none owned
    EXPECT_EQ(fakes.haptics->pulses, 1);
    // Adding a type already owned grows its entry, so two additions leave one entry with a count
    // of 2.
    e.inventory.AddPowerUp(PowerUpType::INCREASE_DAMAGE);
    e.inventory.AddPowerUp(PowerUpType::INCREASE_DAMAGE);
    ASSERT_EQ(e.inventory.powerUps.size(), 1u);
    EXPECT_EQ(e.inventory.powerUps[0].count, 2);
    e.inventory.ConsumePowerUp(PowerUpType::INCREASE_DAMAGE);
    EXPECT_TRUE(e.inventory.IsPowerUpActive(PowerUpType::INCREASE_DAMAGE));
    EXPECT_NEAR(e.inventory.PowerUpCooldown(PowerUpType::INCREASE_DAMAGE), 0, 1e-5);
    e.inventory.ConsumePowerUp(PowerUpType::INCREASE_DAMAGE);  // still running: refused
    EXPECT_EQ(e.inventory.powerUps[0].count, 1);
    // 9.9 s and then 0.2 s more fall on either side of 10 s, so the effect has to end between
    // them.
    StepSeconds(9.9);
    EXPECT_TRUE(e.inventory.IsPowerUpActive(PowerUpType::INCREASE_DAMAGE));
    EXPECT_LT(e.inventory.PowerUpCooldown(PowerUpType::INCREASE_DAMAGE), 1);
    StepSeconds(0.2);
    EXPECT_FALSE(e.inventory.IsPowerUpActive(PowerUpType::INCREASE_DAMAGE));
    EXPECT_EQ(level()->numberOfPowerUps, 1);
    EXPECT_FALSE(SaveText());  // used in the tutorial: not saved then
    // Pushed straight into the list to get two entries of one type, which AddPowerUp would have
    // merged. The damage entry keeps index 0, so these are 1 and 2.
    e.inventory.powerUps.push_back(PowerUp(PowerUpType::HEAL, 1));
    e.inventory.powerUps.push_back(PowerUp(PowerUpType::HEAL, 1));
    e.inventory.AddPowerUp(PowerUpType::HEAL);  // both entries grow
    EXPECT_EQ(e.inventory.powerUps[1].count, 2);
    EXPECT_EQ(e.inventory.powerUps[2].count, 2);
    EXPECT_EQ(e.inventory.PowerUpCooldown(PowerUpType::HEAL), 1);
    e.inventory.AddPowerUp(PowerUpType::AIM);
    e.inventory.ConsumePowerUp(PowerUpType::AIM);
    e.LoadLevelSection(1, 0);  // a new level ends the running aim
    EXPECT_FALSE(e.inventory.IsPowerUpActive(PowerUpType::AIM));
}

TEST_F(PowerUpInventoryTest, DailyBonusAtMostOncePerDay) {
    Engine& e = Build();
    const int64_t day = PowerUpInventory::BONUS_POWER_UP_INTERVAL;
    int64_t now = Time::LocalNowTicks() / Time::TICKS_PER_SECOND;
    e.inventory.lastPowerUpBonusTime = now - day + 1000;  // 86399-ish seconds ago... not yet
    e.inventory.ShowPowerUpBonusIfNeeded();
    EXPECT_FALSE(Shown(e.guiController->selectorAlertCanvas));
    // With the clock set, the cases below can sit one second short of a day and exactly a day
    // after the last bonus.
    Time::SetClockStart(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0));
    int64_t fixed = Time::LocalNowTicks() / Time::TICKS_PER_SECOND;
    e.inventory.lastPowerUpBonusTime = fixed - day + 1;
    e.inventory.ShowPowerUpBonusIfNeeded();
    EXPECT_FALSE(Shown(e.guiController->selectorAlertCanvas));
    e.inventory.lastPowerUpBonusTime = fixed - day;
    e.inventory.ShowPowerUpBonusIfNeeded();
    EXPECT_TRUE(Shown(e.guiController->selectorAlertCanvas));
    EXPECT_EQ(e.inventory.lastPowerUpBonusTime, fixed);
    EXPECT_EQ(fakes.analytics->Count("daily_bonus"), 1);
    // Showing the alert gives nothing yet; its button adds the power-up and saves.
    e.guiController->selectorAlertButtonCanvas->child(0)->GetComponent<Button>()->onClick.Invoke();
    int total = 0;
    for (const PowerUp& p : e.inventory.powerUps) total += p.count;
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(SaveText());
    // The clock start is static, so it is cleared here or it would carry over into later tests.
    Time::SetClockStart(std::nullopt);
}

}  // namespace
}  // namespace pm
