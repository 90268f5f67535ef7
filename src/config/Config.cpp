/*
 * Fetches the configuration text, turns it into records and serves lookups by kind from two
 * tables. Load passes the text to LoadFromText, which clears the old state, reads, resolves the
 * kind names and then builds the tables; the tables are keyed by the resolved kinds, so they come
 * last. The problem lists and flags of a load are kept even when it fails, and LastRead hands them
 * on.
 */
#include "config/Config.h"

#include "config/ConfigReader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace pm {
namespace {

void LogProblem(const ConfigProblem& problem) {
    // Named as the checker names it, the whole text "(root)".
    std::string where = problem.pointer.empty() ? "(root)" : problem.pointer;
    Log::Write(problem.IsError() ? LogLevel::ERROR : LogLevel::WARNING,
               "config " + where + ": " + problem.message);
}

}  // namespace

Config::Config() : configFileName("config") {}

void Config::Awake() {
    Adopt(this);
    Load();
}

bool Config::Load() {
    auto text = Resources::LoadText(configFileName);
    if (!text) {
        model_ = {};
        indexes_ = {};
        loaded_ = false;
        loggedProblems_.clear();
        readProblems_.clear();
        // With textFound_ false, LastRead returns nothing, which tells a missing text from a
        // broken one.
        textFound_ = syntaxError_ = false;
        Log::Error("Cannot load game data!");
        return false;
    }
    return LoadFromText(*text);
}

bool Config::LoadFromText(const std::string& text) {
    // Cleared before reading, so a failed load cannot leave records of the previous one in use.
    model_ = {};
    indexes_ = {};
    loaded_ = false;
    ConfigReadResult read = ConfigReader::Read(text);
    // Both lists start equal; SetEnumValues later adds to loggedProblems_ alone.
    loggedProblems_ = readProblems_ = read.problems;
    textFound_ = true;
    syntaxError_ = read.syntaxError;
    for (const auto& problem : read.problems) LogProblem(problem);
    // Lesser faults, such as a missing key, do not stop the load; the field keeps its default.
    if (read.syntaxError) return false;
    model_ = std::move(read.model);
    // On failure the model stays filled for LastRead, but the tables stay empty and loaded_ stays
    // false.
    if (!SetEnumValues()) return false;
    BuildIndexes();
    loaded_ = true;
    return true;
}

bool Config::SetEnumValues() {
    auto problems = ConfigReader::ResolveKindNames(model_, /*stopAtFirst=*/true);
    for (const auto& problem : problems) LogProblem(problem);
    loggedProblems_.insert(loggedProblems_.end(), problems.begin(), problems.end());
    return problems.empty();
}

void Config::BuildIndexes() {
    indexes_ = {};
    // Later records of a kind replace earlier ones.
    for (const auto& spell : model_.spells) indexes_.spellByTypeIndex[spell.typeVal] = spell;
    for (const auto& npc : model_.npcs) indexes_.npcByTypeIndex[npc.typeVal] = npc;
}

std::optional<ConfigReadResult> Config::LastRead() const {
    if (!textFound_) return std::nullopt;
    return ConfigReadResult{model_, readProblems_, syntaxError_};
}

SpellConfigModel Config::GetSpellByType(SpellType type) const {
    auto it = indexes_.spellByTypeIndex.find(type);
    if (it != indexes_.spellByTypeIndex.end()) return it->second;
    Log::Error("config: no spell record of kind " + std::string(ToString(type)));
    SpellConfigModel empty;
    empty.type = ToString(type);
    empty.typeVal = type;
    return empty;
}

NPCConfigModel Config::GetNPCByType(NPCType type) const {
    auto it = indexes_.npcByTypeIndex.find(type);
    if (it != indexes_.npcByTypeIndex.end()) return it->second;
    Log::Error("config: no NPC record of kind " + std::string(ToString(type)));
    NPCConfigModel empty;
    empty.type = ToString(type);
    empty.typeVal = type;
    return empty;
}

std::vector<LevelConfigModel> Config::GetLevelConfigModels() const {
    return model_.levels;
}

}  // namespace pm
