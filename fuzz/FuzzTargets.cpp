/*
 * Feeds raw fuzzer bytes to the save, settings, configuration and script parsers and aborts when a
 * result breaks a rule. Refused saves, settings and scripts need only give short reasons, and the
 * target returns there. Accepted saves and settings are written out and parsed a second time,
 * while an accepted script has its events checked for order and range. A configuration without
 * errors is used the way play would use it, by evaluating its values and mixing its waves. The
 * targets share nothing but the one-time switch that silences the log.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigChecker.h"
#include "config/ConfigReader.h"
#include "game/GameSaver.h"
#include "level/LevelSection.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/ScriptPlayer.h"

namespace pm::fuzz {
namespace {

// Calls abort itself instead of using assert, so the checks stay active in builds that define
// NDEBUG. The promise goes straight to stderr, which Quiet does not affect.
void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// The parsers log; a fuzzer runs millions of inputs, so keep the terminal quiet.
void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetEchoToStderr(false);
}

// A message quotes a bad value in part only, however large the value.
constexpr size_t LONGEST_MESSAGE = 600;
// Counts bytes, not characters: 600 passes and 601 aborts the caller's Require.
bool Short(const std::string& message) {
    return message.size() <= LONGEST_MESSAGE;
}

}  // namespace

void SaveParser(std::string_view data) {
    Quiet();
    SavedGameState state;
    std::vector<std::string> dropped;
    // A returned value is the reason for refusal, so state is examined only when there is none.
    if (auto damage = GameSaver::Parse(std::string(data), state, dropped)) {
        Require(Short(*damage), "the reason a save is damaged is short");
        return;
    }
    for (const std::string& d : dropped) Require(Short(d), "a dropped record is named briefly");
    for (const SavedLevelState& l : state.levelStates)
        Require(l.id >= 0 && l.difficulty >= 0 && l.stars >= 0 && l.stars <= GameSaver::MAX_STARS &&
                    l.score >= 0,
                "a loaded level record is in range");
    for (const SavedPowerUpState& p : state.powerUps)
        Require(p.count >= 0, "a loaded power-up count is not negative");
    Require(state.lastPowerUpBonusTime >= 0, "the bonus time is not negative");
    // What the game writes back must read again unchanged.
    SavedGameState again;
    std::vector<std::string> droppedAgain;
    Require(!GameSaver::Parse(GameSaver::Serialize(state), again, droppedAgain),
            "a written save parses");
    Require(droppedAgain.empty(), "a written save drops nothing");
    // Compares the two texts, so the check covers exactly what Serialize writes.
    Require(GameSaver::Serialize(again) == GameSaver::Serialize(state),
            "a written save reads back the same");
}

void SettingsParser(std::string_view data) {
    Quiet();
    std::map<std::string, int> values;
    std::vector<std::string> dropped;
    if (auto damage = SettingsStore::Parse(std::string(data), values, dropped)) {
        Require(Short(*damage), "the reason a settings file is damaged is short");
        return;
    }
    for (const std::string& d : dropped) Require(Short(d), "a dropped value is named briefly");
    // The values must read back the same from a file that holds just them.
    std::map<std::string, int> again;
    std::vector<std::string> droppedAgain;
    // Builds the JSON by hand, in the map's key order. Keys a and b with values 5 and 7 give
    // {"a":5,"b":7}, and an empty map gives {}.
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        std::string quoted;
        for (char c : key) {
            // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test
            // below 0x20 and be escaped wrongly. As unsigned it is copied through unchanged.
            unsigned char u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                quoted += '\\';
                quoted += c;
            } else if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
        text += (first ? "\"" : ",\"") + quoted + "\":" + std::to_string(value);
        first = false;
    }
    text += "}";
    Require(!SettingsStore::Parse(text, again, droppedAgain), "written settings parse");
    Require(droppedAgain.empty() && again == values, "written settings read back the same");
}

void ConfigReaderAndChecker(std::string_view data) {
    Quiet();
    const std::string text(data);
    std::vector<ConfigProblem> problems = ConfigChecker::Check(text);
    for (const ConfigProblem& p : problems) Require(Short(p.message), "a problem is said briefly");
    // Reading and resolving come before the test for errors, so a faulty configuration exercises
    // them too.
    ConfigReadResult read = ConfigReader::Read(text);
    std::vector<ConfigProblem> names = ConfigReader::ResolveKindNames(read.model, true);
    bool errors = false;
    for (const ConfigProblem& p : problems) errors = errors || p.IsError();
    if (errors) return;
    Require(!read.syntaxError && names.empty(), "a configuration without errors loads");
    // A configuration the game starts on must be playable: level-scaled values become whole
    // numbers without overflow at every checked level, and waves mix quickly.
    for (int level = 0; level <= ConfigChecker::HIGHEST_CHECKED_LEVEL; ++level) {
        for (const NPCConfigModel& n : read.model.npcs) {
            // The results are dropped on purpose; the evaluation itself is what is being tested.
            n.hp.GetFloorValue(static_cast<float>(level));
            n.jumpSpeed.GetValue(static_cast<float>(level));
        }
        for (const SpellConfigModel& s : read.model.spells) s.damage.GetFloorValue(0);
    }
    for (const LevelConfigModel& l : read.model.levels) {
        std::vector<NPCType> wave = LevelSection::MixEnemies(l.enemies);
        size_t total = 0;
        // Zero and negative counts add nothing: counts of 3, 0 and -2 must give a wave of 3.
        for (const LevelEnemyConfigModel& e : l.enemies) total += e.count > 0 ? e.count : 0;
        Require(wave.size() == total, "a mixed wave holds every enemy once");
        // Storing into a volatile keeps the compiler from dropping the conversions to int as
        // unused.
        volatile int camera = static_cast<int>(l.camera.x) + static_cast<int>(l.camera.y);
        (void)camera;
    }
}

void ScriptParser(std::string_view data) {
    Quiet();
    std::vector<ScriptEvent> events;
    // Takes the place of the window's own key check, so both known and unknown names can be
    // reached without a window.
    auto isKeyName = [](const std::string& name) {
        return name == "Left" || name == "Right" || name == "Escape" || name == "A";
    };
    std::string problems = ScriptPlayer::Parse(std::string(data), "fuzz", events, isKeyName);
    if (!problems.empty()) {
        Require(events.empty(), "a refused script yields no events");
        // Measures each line separately, since many short problems may add up to a long text. For
        // two lines of two characters, at goes 0, 3, 6 and the loop ends past the size of 5.
        for (size_t at = 0, end; at < problems.size(); at = end + 1) {
            end = problems.find('\n', at);
            if (end == std::string::npos) end = problems.size();
            Require(end - at <= LONGEST_MESSAGE, "each problem is said briefly");
        }
        return;
    }
    // Starting at 0 also rules out negative frames. Equal frames are allowed: 3, 3, 5 passes,
    // while 5, 4 aborts.
    int64_t previous = 0;
    for (const ScriptEvent& e : events) {
        Require(e.frame >= previous && e.frame <= ScriptPlayer::MAX_FRAME,
                "events are in frame order and in range");
        previous = e.frame;
        Require(e.finger >= 0 && e.finger <= 1000, "a finger number is in range");
        Require(std::abs(e.position.x) <= ScriptPlayer::MAX_COORDINATE &&
                    std::abs(e.position.y) <= ScriptPlayer::MAX_COORDINATE,
                "a touch lies within range");
        if (e.kind == ScriptEvent::Kind::KEY) Require(isKeyName(e.name), "a key name is known");
    }
}

}  // namespace pm::fuzz
