// Reads and writes the save file in the application's data folder.
#pragma once

#include <string>

#include "game/SavedGameState.h"

namespace pm {

class GameSaver {
public:
    static constexpr const char* path = "saved9901.json";

    // The state as one line of JSON, keys in order, no spaces.
    static std::string Serialize(const SavedGameState& state);
    // Replaces the whole file (atomically).
    static void Save(const SavedGameState& state);
    // The saved state; an empty state and "Cannot load game data!" in the log when the file
    // is missing, unreadable or not of this shape.
    static SavedGameState Load();
    static bool CanLoad();
    static void Delete();
};

}  // namespace pm
