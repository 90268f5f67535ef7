// Reads and writes the save file in the application's data folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/SavedGameState.h"
#include "platform/core/DataFolder.h"

namespace pm {

class GameSaver {
public:
    static constexpr const char* path = "saved9901.json";
    static constexpr int MAX_STARS = 3;

    // What the last load found, so the game can tell the player once.
    using LoadOutcome = DataFolder::Outcome;

    // The state as one line of JSON, keys in order, no spaces.
    static std::string Serialize(const SavedGameState& state);
    // Reads save-file text into `out`. The reason when the text is not a save file at all;
    // otherwise records whose numbers are out of range (a negative id, difficulty, score or
    // count, stars outside 0 to 3, a value beyond an int) are left out and each is named in
    // `dropped`.
    static std::optional<std::string> Parse(const std::string& text, SavedGameState& out,
                                            std::vector<std::string>& dropped);
    // Replaces the whole file (durably); why it failed, when it did (the old file stays).
    static std::error_code Save(const SavedGameState& state);
    // The saved state; an empty state and "Cannot load game data!" in the log when the file
    // is missing, unreadable or not of this shape. A file that does not parse is moved aside
    // (and an empty save written in its place, so the player still counts as having one) and
    // one with bad records copied aside; the log names the file, the reason and the copy.
    static SavedGameState Load(LoadOutcome* outcome = nullptr);
    static bool CanLoad();
    static void Delete();
};

}  // namespace pm
