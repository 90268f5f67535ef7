// The configuration instance: loading (packaged, given text, missing, broken), the lookups,
// duplicate records, and the single-instance rules.
#include "config/Config.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/ConfigChecker.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// Only the constants are given here, no slopes or random spreads, so the tests can check that
// absent keys read as 0.
const char* SPELL = R"({"name": "%NAME%", "type": "%TYPE%", "imagePath": "Textures/x",
    "shootsPerSecond": {"constant": 1}, "damage": {"constant": 10}, "radius": {"constant": 1},
    "duration": {"constant": 2}, "hitInterval": {"constant": 0.5}, "maxDistance": {"constant": 5}})";

// Fills the template by replacing the first occurrence of each marker. The 6 is the length of both
// "%NAME%" and "%TYPE%"; a marker of another length needs its own count.
std::string Spell(const std::string& name, const std::string& type) {
    std::string s = SPELL;
    s.replace(s.find("%NAME%"), 6, name);
    s.replace(s.find("%TYPE%"), 6, type);
    return s;
}

// Builds one NPC record with a single weighted spell. The type also goes into the name, so
// "ENEMY1" gives "Kind ENEMY1". Health is 50 plus 10 per level, which makes 70 at level 2.
std::string Npc(const std::string& type, const std::string& spell) {
    return R"({"name": "Kind )" + type + R"(", "type": ")" + type + R"(",
      "hp": {"constant": 50, "linearLevelMultiplier": 10}, "jumpSpeed": {"constant": 2},
      "moveTimeInterval": {"constant": 1}, "attackTimeInterval": {"constant": 2}, "sight": 8,
      "attackProbability": {"constant": 0.5}, "shotAccuracy": {"constant": 0.7},
      "avoidSpellProbability": {"constant": 0.2}, "avoidAreaSpellProbability": {"constant": 0.5},
      "moveTowardsProbability": 0.5, "moveAwayProbability": 0.5,
      "moveAroundTargetProbability": 0.5, "moveAroundProbability": 0.5,
      "minDistance": 2, "maxDistance": 4, "spellWeights": [{"spell": ")" +
           spell + R"(", "weight": 1}]})";
}

// The two levels differ on purpose: level 0 has no "obstacles" key and an empty enemy list, while
// level 1 fills both. The text carries its own square brackets, unlike the spell and NPC lists
// handed to ConfigText.
const char* LEVELS = R"([
    {"id": 0, "show": false, "name": "Tutorial", "origin": {"x": 5, "y": 5}, "size": {"x": 5, "y": 3},
     "camera": {"x": 50, "y": 180}, "start": {"x": 7, "y": 3}, "cameraDistance": 30,
     "gridColor": {"r": 1, "g": 1, "b": 1, "a": 1}, "spawnInterval": 5, "enemies": []},
    {"id": 1, "show": true, "name": "First", "origin": {"x": 10, "y": 5, "z": 0},
     "size": {"x": 6, "y": 4}, "camera": {"x": 50.9, "y": -15.7}, "start": {"x": 1, "y": 1},
     "obstacles": [{"origin": {"x": 8, "y": 2}, "size": {"x": 1, "y": 2}}], "cameraDistance": 30,
     "gridColor": {"r": 0.5, "g": 0.6, "b": 0.7, "a": 0.8}, "spawnInterval": 4,
     "enemies": [{"type": "ENEMY2", "count": 3}, {"type": "ENEMY1", "count": 1}]}])";

// Both arguments are records joined by commas without surrounding brackets, since the brackets are
// added here. The same LEVELS text goes into every result, so its enemies may name kinds for which
// the caller gives no NPC record.
std::string ConfigText(const std::string& spells, const std::string& npcs) {
    return R"({"spells": [)" + spells + R"(], "npcs": [)" + npcs + R"(], "levels": )" + LEVELS +
           "}";
}

// Holds one record for each of three spells and two NPC kinds. NO_SPELL and ENEMY9 have none,
// which the test of missing records relies on.
std::string ValidText() {
    return ConfigText(Spell("Fire", "FIREBOLT") + "," + Spell("Ice", "FREEZING_BOLT") + "," +
                          Spell("Wall", "FIREWALL"),
                      Npc("ENEMY1", "FIREBOLT") + "," + Npc("ENEMY2", "FIREWALL"));
}

// Every test starts without an instance and with the packaged assets as the resource root.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The first Instance() call loads the configuration, so the old instance has to go and the
        // root has to be set before a test body makes that call.
        Singleton<Config>::ResetForTesting();
        Resources::SetRoot(PEBBLEMOOR_ASSETS);
    }
    void TearDown() override {
        // Some tests end after a quit or with a destroyed instance, where Instance() returns null.
        // The reset keeps that state from reaching whatever runs next.
        Singleton<Config>::ResetForTesting();
        // A test may have pointed the root at a temporary directory that lived only as long as its
        // body.
        Resources::SetRoot(PEBBLEMOOR_ASSETS);
        Log::SetEchoToStderr(true);
    }
};

TEST_F(ConfigTest, LoadsThePackagedConfigurationAndItChecksClean) {
    // The capture has to exist before Instance(), because loading happens inside that call and its
    // errors would otherwise be missed.
    LogCapture log;
    Config* config = Config::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsLoaded());
    EXPECT_EQ(config->configFileName, "config");
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0);

    EXPECT_EQ(config->GetSpellByType(SpellType::FIREBOLT).imagePath, "Textures/Spells/attack_fire");
    EXPECT_EQ(config->GetSpellByType(SpellType::FREEZING_BOLT).imagePath,
              "Textures/Spells/attack_slow");
    EXPECT_EQ(config->GetSpellByType(SpellType::FIREWALL).imagePath, "Textures/Spells/attack_area");
    for (NPCType type : ALL_NPC_TYPES) EXPECT_EQ(config->GetNPCByType(type).typeVal, type);

    // Every enemy kind fights somewhere, and there are enough levels to unlock difficulties.
    auto levels = config->GetLevelConfigModels();
    // A set counts a kind once however many levels use it, so matching the size of ALL_NPC_TYPES
    // means that no kind is left out.
    std::set<NPCType> used;
    int shown = 0;
    for (const auto& level : levels) {
        shown += level.show;
        for (const auto& e : level.enemies) used.insert(e.typeVal);
    }
    EXPECT_EQ(used.size(), ALL_NPC_TYPES.size());
    EXPECT_GE(shown, 15);

    // The checker works on the raw text and not on the loaded model, so the text is fetched again
    // under the name the instance uses.
    auto text = Resources::LoadText("config");
    ASSERT_TRUE(text);
    auto problems = ConfigChecker::Check(*text);
    EXPECT_TRUE(problems.empty()) << ConfigChecker::Format(problems);
}

TEST_F(ConfigTest, LookupsReturnCopiesOfTheRecords) {
    Config* config = Config::Instance();
    // Instance() has already loaded the packaged data. This load replaces it instead of adding to
    // it, which is why exactly two levels are expected below.
    ASSERT_TRUE(config->LoadFromText(ValidText()));
    SpellConfigModel wall = config->GetSpellByType(SpellType::FIREWALL);
    EXPECT_EQ(wall.name, "Wall");
    EXPECT_EQ(wall.hitInterval.constant, 0.5f);
    // The slope and spread left out of the text read as 0.
    EXPECT_EQ(wall.damage.linearLevelMultiplier, 0.0f);
    EXPECT_EQ(wall.damage.maxRandomConstant, 0.0f);
    // Changes only the local record; the repeated lookup must still find the stored name.
    wall.name = "changed";
    EXPECT_EQ(config->GetSpellByType(SpellType::FIREWALL).name, "Wall");

    NPCConfigModel enemy = config->GetNPCByType(NPCType::ENEMY2);
    // 50 + 10 * 2 = 70, and with no random spread the result is exact.
    EXPECT_EQ(enemy.hp.GetValue(2), 70.0f);
    ASSERT_EQ(enemy.spellWeights.size(), 1u);
    // The spell was written as a name in the text; loading has turned it into the enum value.
    EXPECT_EQ(enemy.spellWeights[0].spellVal, SpellType::FIREWALL);

    auto levels = config->GetLevelConfigModels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(levels[0].obstacles.empty());  // no "obstacles" key
    const auto& first = levels[1];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.camera.x, 50.9f);
    EXPECT_EQ(first.gridColor.a, 0.8f);
    ASSERT_EQ(first.obstacles.size(), 1u);
    EXPECT_EQ(first.obstacles[0].size.y, 2.0f);
    ASSERT_EQ(first.enemies.size(), 2u);
    // Enemies keep the order of the text: ENEMY2 is listed before ENEMY1 and stays first.
    EXPECT_EQ(first.enemies[0].typeVal, NPCType::ENEMY2);
    EXPECT_EQ(first.enemies[0].count, 3);
    EXPECT_EQ(first.enemies[1].typeVal, NPCType::ENEMY1);
}

TEST_F(ConfigTest, AKindWithoutARecordIsLoggedAndYieldsAnEmptyRecord) {
    Config* config = Config::Instance();
    ASSERT_TRUE(config->LoadFromText(ValidText()));
    // Starts after the load, so it holds only what the lookups report.
    LogCapture log;
    SpellConfigModel none = config->GetSpellByType(SpellType::NO_SPELL);
    EXPECT_EQ(none.typeVal, SpellType::NO_SPELL);
    EXPECT_EQ(none.name, "");
    // The empty record still carries the kind that was asked for, so typeVal alone does not tell a
    // caller that the record was missing.
    EXPECT_EQ(config->GetNPCByType(NPCType::ENEMY9).typeVal, NPCType::ENEMY9);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "NO_SPELL"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "ENEMY9"));
}

TEST_F(ConfigTest, TheLaterOfTwoRecordsOfAKindWins) {
    Config* config = Config::Instance();
    std::string text =
        ConfigText(Spell("First fire", "FIREBOLT") + "," + Spell("Ice", "FREEZING_BOLT") + "," +
                       Spell("Second fire", "FIREBOLT"),
                   Npc("ENEMY2", "FIREBOLT") + "," + Npc("ENEMY2", "FREEZING_BOLT"));
    ASSERT_TRUE(config->LoadFromText(text));
    EXPECT_EQ(config->GetSpellByType(SpellType::FIREBOLT).name, "Second fire");
    // The two ENEMY2 records differ in their spell, which shows which of them was chosen.
    EXPECT_EQ(config->GetNPCByType(NPCType::ENEMY2).spellWeights[0].spellVal,
              SpellType::FREEZING_BOLT);
    // Duplicates stay in the model; only the lookup by type prefers the later one.
    EXPECT_EQ(config->model().spells.size(), 3u);
    // The checker warns that the first record is dead.
    auto problems = ConfigChecker::Check(text);
    // Searches for one particular entry instead of comparing the whole list, since the text
    // repeats ENEMY2 as well. Pointers count from 0, so the second fire spell is /spells/2.
    bool warned = false;
    for (const auto& p : problems)
        warned |= p.pointer == "/spells/2/type" &&
                  p.message.find("ignores the one at /spells/0") != std::string::npos;
    EXPECT_TRUE(warned) << ConfigChecker::Format(problems);
}

TEST_F(ConfigTest, ANameInTheWrongCaseStopsResolutionAndNoTablesAreBuilt) {
    Config* config = Config::Instance();
    LogCapture log;
    // The faulty name sits between two valid ones, so the records before and after it show where
    // resolution stopped.
    std::string text = ConfigText(Spell("Fire", "FIREBOLT") + "," + Spell("Ice", "freezing_bolt") +
                                      "," + Spell("Wall", "FIREWALL"),
                                  Npc("ENEMY2", "FIREBOLT"));
    EXPECT_FALSE(config->LoadFromText(text));
    EXPECT_FALSE(config->IsLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "/spells/1/type"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "\"freezing_bolt\""));
    // A single error, because resolution ends at the first bad name and does not collect further
    // ones.
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1);
    // The records stay as read, resolved up to the faulty entry.
    ASSERT_EQ(config->model().spells.size(), 3u);
    EXPECT_EQ(config->model().spells[0].typeVal, SpellType::FIREBOLT);
    // "FIREWALL" is a valid name but comes after the faulty entry, so it was never resolved and
    // keeps the default.
    EXPECT_EQ(config->model().spells[2].typeVal, SpellType::NO_SPELL);
    // Empty tables also mean that those built from the packaged data do not outlive the failed
    // load.
    EXPECT_TRUE(config->indexes().spellByTypeIndex.empty());
    EXPECT_TRUE(config->indexes().npcByTypeIndex.empty());
}

TEST_F(ConfigTest, BrokenTextLeavesTheConfigurationEmpty) {
    Config* config = Config::Instance();
    LogCapture log;
    EXPECT_FALSE(config->LoadFromText("{\"spells\": [\n  {\"name\": }\n]}"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "line 2"));
    EXPECT_TRUE(config->model().spells.empty());
    EXPECT_TRUE(config->GetLevelConfigModels().empty());
    EXPECT_FALSE(config->IsLoaded());
}

TEST_F(ConfigTest, AMissingConfigurationIsReportedAndStaysEmpty) {
    test::TempDir empty;
    // Must come before Instance(), which reads from the root as it creates the instance.
    Resources::SetRoot(empty.path());
    LogCapture log;
    Config* config = Config::Instance();
    // A failed load does not prevent creation: callers get an instance without data, not null.
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Cannot load game data!"));
    EXPECT_FALSE(config->IsLoaded());
    EXPECT_TRUE(config->model().spells.empty());
    EXPECT_TRUE(config->model().npcs.empty());
    EXPECT_TRUE(config->GetLevelConfigModels().empty());
    EXPECT_TRUE(config->indexes().spellByTypeIndex.empty());
}

TEST_F(ConfigTest, InstanceIsCreatedOnceNamedAndGoneAfterQuit) {
    Config* first = Config::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Config::Instance(), first);
    EXPECT_EQ(first->sceneObject().name(), "Config (Singleton)");

    Singleton<Config>::OnApplicationQuit();
    // Starts after the quit, so the one line expected belongs to the single Instance() call that
    // follows.
    LogCapture log;
    EXPECT_EQ(Config::Instance(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::WARNING);
    EXPECT_EQ(log.lines()[0].text,
              "[Singleton] Instance 'Config' already destroyed. Returning null.");
}

TEST_F(ConfigTest, AConfigPlacedInASceneIsTheInstanceUntilItIsDestroyed) {
    LogCapture log;
    {
        Scene scene;
        Config* placed = scene.CreateObject("Config")->AddComponent<Config>();
        // Loaded without any call to Instance(): adding the component is enough.
        EXPECT_TRUE(placed->IsLoaded());
        EXPECT_EQ(Config::Instance(), placed);
        // A second one is not the instance.
        Config* other = scene.CreateObject("Another")->AddComponent<Config>();
        EXPECT_EQ(Config::Instance(), placed);
        // Destroying the extra component must not clear the registration of the first.
        scene.DestroyImmediate(&other->sceneObject());
        EXPECT_EQ(Config::Instance(), placed);
    }
    // The scene has ended and taken the placed component with it. Instance() now returns null and
    // does not create a replacement.
    EXPECT_EQ(Config::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "already destroyed"));
}

}  // namespace
}  // namespace pm
