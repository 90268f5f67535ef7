// The game's configuration: spells, enemy kinds and levels read once from the packaged text
// "config", served to everyone through Config::Instance() as plain records by copy.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigModel.h"
#include "config/ConfigProblem.h"
#include "config/ConfigReader.h"
#include "config/Singleton.h"

namespace pm {

struct ConfigIndexes {
    std::map<SpellType, SpellConfigModel> spellByTypeIndex;
    std::map<NPCType, NPCConfigModel> npcByTypeIndex;
};

class Config : public Singleton<Config> {
public:
    static constexpr const char* TYPE_NAME = "Config";

    Config();

    std::string configFileName;  // resource path of the configuration text

    const ConfigModel& model() const { return model_; }
    const ConfigIndexes& indexes() const { return indexes_; }

    // The record of a kind. Asking for a kind without a record is the caller's fault: it is
    // logged and yields an empty record of that kind.
    SpellConfigModel GetSpellByType(SpellType type) const;
    NPCConfigModel GetNPCByType(NPCType type) const;
    // The levels as read, by position (position 0 is the tutorial).
    std::vector<LevelConfigModel> GetLevelConfigModels() const;

    // Reads the text at `configFileName` from the resources; done once when the component is
    // created. False when it is missing ("Cannot load game data!") or broken.
    bool Load();
    // Replaces the configuration with the one in `text`, as Load does with the packaged
    // file; for tests and tools. Faults go to the log. True when every kind name resolved
    // and the lookup tables were built (the text may still have lesser faults; the checker
    // lists them all).
    bool LoadFromText(const std::string& text);
    // The lookup tables were built from a configuration whose names all resolved.
    bool IsLoaded() const { return loaded_; }
    // What the last load found and wrote to the log (read faults, names that did not
    // resolve), so a fuller check at start-up need not log them twice.
    const std::vector<ConfigProblem>& loggedProblems() const { return loggedProblems_; }
    // The last load's text as the reader read it, for the fuller check at start-up, so the
    // text is parsed once; nothing when it was missing. Its kinds are resolved as far as the
    // load went, which the checker's own resolution repeats to the same values.
    std::optional<ConfigReadResult> LastRead() const;

protected:
    void Awake() override;

private:
    bool SetEnumValues();
    void BuildIndexes();

    ConfigModel model_;
    ConfigIndexes indexes_;
    std::vector<ConfigProblem> loggedProblems_;
    std::vector<ConfigProblem> readProblems_;  // the reader's share of loggedProblems_
    bool textFound_ = false;
    bool syntaxError_ = false;
    bool loaded_ = false;
};

}  // namespace pm
