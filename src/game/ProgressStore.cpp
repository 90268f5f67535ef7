/*
 * Keeps one best result per level and difficulty and carries it, together with the power-up
 * inventory, to and from the single SavedGameState that GameSaver writes and reads. Load fills
 * both objects and holds on to the entries of unknown power-up types, which the next Save hands
 * back unchanged. Save also remembers that a failure was told, so later failures return no
 * sentence.
 */
#include "game/ProgressStore.h"

#include <string>

#include <cerrno>

#include "game/GameSaver.h"
#include "game/GameTexts.h"
#include "game/PowerUpInventory.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace pm {

std::optional<Level> ProgressStore::GetLevel(int id, int difficulty) const {
    for (const Level& l : levels)
        if (l.id == id && l.difficulty == difficulty) return l;
    return std::nullopt;
}

bool ProgressStore::SetLevel(int id, int difficulty, int stars, int score) {
    Level record(id, difficulty, stars, score);
    bool worseInBoth = false;
    if (std::optional<Level> old = GetLevel(id, difficulty)) {
        // Old 3 stars and 500 points against a new 2 and 800 stores 3 and 800 and returns true.
        // Against a new 2 and 400 it stores 3 and 500 and returns false. A tie is not worse, so it
        // returns true.
        worseInBoth = old->stars > stars && old->score > score;
        if (old->stars > record.stars) record.stars = old->stars;
        if (old->score > record.score) record.score = old->score;
        std::erase_if(levels,
                      [&](const Level& l) { return l.id == id && l.difficulty == difficulty; });
    }
    levels.push_back(record);
    return !worseInBoth;
}

bool ProgressStore::HasSave() {
    return GameSaver::CanLoad();
}

std::optional<std::string> ProgressStore::Save(const PowerUpInventory& inventory) {
    SavedGameState state;
    for (const Level& l : levels) state.levelStates.push_back(l.GetState());
    for (const PowerUp& p : inventory.powerUps) state.powerUps.push_back(p.GetState());
    state.lastPowerUpBonusTime = inventory.lastPowerUpBonusTime;
    state.keptPowerUps = keptPowerUps_;
    std::error_code ec = GameSaver::Save(state);
    // A save left alone on purpose (it could not be read) was told of at the start.
    if (!ec || toldSaveFailure_ || DataFolder::Default().IsProtected(GameSaver::path))
        return std::nullopt;
    // Set only when a sentence goes out, so a failure passed over for a protected file does not
    // use up the one message.
    toldSaveFailure_ = true;
    return GameTexts::SaveFailed(SaveFailureReason(ec));
}

const char* ProgressStore::SaveFailureReason(std::error_code ec) {
    // The quota error is compared by its raw number because std::errc has no member for it.
    if (ec == std::errc::no_space_on_device || ec.value() == EDQUOT)
        return GameTexts::SAVE_FAILED_DISK_FULL;
    if (ec == std::errc::read_only_file_system) return GameTexts::SAVE_FAILED_READ_ONLY;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return GameTexts::SAVE_FAILED_DENIED;
    if (ec == std::errc::io_error) return GameTexts::SAVE_FAILED_DISK_ERROR;
    return GameTexts::SAVE_FAILED_OTHER;
}

GameSaver::LoadOutcome ProgressStore::Load(PowerUpInventory& inventory) {
    if (!GameSaver::CanLoad()) return {};
    GameSaver::LoadOutcome outcome;
    SavedGameState state = GameSaver::Load(&outcome);
    levels.clear();
    for (const SavedLevelState& l : state.levelStates) levels.emplace_back(l);
    // Effects running before the load end here; finish times are not part of the saved state.
    inventory.ResetPowerUps();
    for (const SavedPowerUpState& s : state.powerUps)
        if (std::optional<PowerUp> p = PowerUp::FromState(s)) inventory.powerUps.push_back(*p);
    keptPowerUps_ = std::move(state.keptPowerUps);
    for (const std::string& kept : keptPowerUps_)
        Log::Warning("save file: a power-up this game does not know is kept as it is: " +
                     kept.substr(0, MAX_QUOTED));
    inventory.lastPowerUpBonusTime = state.lastPowerUpBonusTime;
    return outcome;
}

void ProgressStore::Reset(PowerUpInventory& inventory) {
    levels.clear();
    inventory.powerUps.clear();
    // Cleared too, or the next Save would write the old entries into the new file.
    keptPowerUps_.clear();
    GameSaver::Delete();
}

}  // namespace pm
