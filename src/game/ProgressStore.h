// The player's progress: the best stars and score of every level and difficulty, kept in the
// save file together with the power-up inventory.
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/GameSaver.h"
#include "game/Level.h"

namespace pm {

class PowerUpInventory;

class ProgressStore {
public:
    std::vector<Level> levels;

    std::optional<Level> GetLevel(int id, int difficulty) const;
    // Keeps the better stars and the better score of the old and the new result. False when
    // the new result is worse in both, so there is nothing new to write.
    bool SetLevel(int id, int difficulty, int stars, int score);

    static bool HasSave();
    // Writes the progress and the inventory as one file. When that fails the first time in a
    // run, the sentence that tells the player (the old file stays; the next save tries again).
    std::optional<std::string> Save(const PowerUpInventory& inventory);
    // The failure in words for the player: "the disk is full".
    static const char* SaveFailureReason(std::error_code ec);
    // Reads the save file into the progress and the inventory; nothing changes without one.
    // What the load found, so the player can be told once.
    GameSaver::LoadOutcome Load(PowerUpInventory& inventory);
    // Forgets everything and deletes the save file.
    void Reset(PowerUpInventory& inventory);

private:
    bool toldSaveFailure_ = false;
    // Entries of power-up types this game does not know, written back as they were read.
    std::vector<std::string> keptPowerUps_;
};

}  // namespace pm
