// Turns configuration text into ConfigModel records, noting every fault it meets with its
// JSON pointer. The game's loader and the checker both read through here, so they agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigModel.h"
#include "config/ConfigProblem.h"

namespace pm {

struct ConfigReadResult {
    ConfigModel model;  // what could be read; a faulty or missing value reads as 0, "" or empty
    std::vector<ConfigProblem> problems;
    bool syntaxError = false;  // the text is not JSON at all; the model is empty
};

class ConfigReader {
public:
    // Maps the text onto the records. Missing optional keys (`obstacles`, a vector's `z`, the
    // slope and spread of a level-scaled value) read as empty or 0 without a problem; the
    // derived `typeVal` and `spellVal` keys are ignored. Kind names are not resolved here.
    static ConfigReadResult Read(const std::string& text);

    // Fills typeVal and spellVal from the names in load order: spells, then each NPC kind
    // followed by its spell weights, then each level's enemies. With `stopAtFirst` it stops
    // at the first name that is no member (the game's rule), otherwise it reports them all.
    static std::vector<ConfigProblem> ResolveKindNames(ConfigModel& model, bool stopAtFirst);

    // One reference token of a JSON pointer ("a/b" becomes "a~1b").
    static std::string PointerToken(std::string_view key);
};

}  // namespace pm
