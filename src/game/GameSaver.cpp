#include "game/GameSaver.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "config/GameTypes.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace pm {
namespace {

// Read in key order, so an entry kept as it was is written back the same.
using json = nlohmann::ordered_json;
using ojson = nlohmann::ordered_json;

constexpr const char* LOAD_FAILED = "Cannot load game data!";

// A whole number from `lo` to `hi`, or the reason it is not one.
std::optional<std::string> ReadInteger(const json& record, const char* key, int64_t lo, int64_t hi,
                                       int64_t& out) {
    auto it = record.find(key);
    if (it == record.end()) return std::string("\"") + key + "\" is missing";
    const json& v = *it;
    std::string quoted = std::string("\"") + key + "\" is " + JsonExcerpt(v);
    if (!v.is_number_integer()) return quoted + ", not a whole number";
    const std::string range = ", outside " + std::to_string(lo) + " to " + std::to_string(hi);
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi))
        return quoted + range;
    int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
    if (n < lo || n > hi) return quoted + range;
    out = n;
    return std::nullopt;
}

// Stops at the first bad field, so a record is dropped with one reason even if several are wrong.
// `out` is filled only after all four pass, and the upper bounds make the casts to int lossless.
std::optional<std::string> ReadLevel(const json& j, SavedLevelState& out) {
    if (!j.is_object()) return "is " + std::string(j.type_name()) + ", not an object";
    constexpr int64_t INT_TOP = std::numeric_limits<int>::max();
    int64_t id = 0, difficulty = 0, stars = 0, score = 0;
    if (auto e = ReadInteger(j, "id", 0, INT_TOP, id)) return e;
    if (auto e = ReadInteger(j, "difficulty", 0, INT_TOP, difficulty)) return e;
    if (auto e = ReadInteger(j, "stars", 0, GameSaver::MAX_STARS, stars)) return e;
    if (auto e = ReadInteger(j, "score", 0, INT_TOP, score)) return e;
    out = {static_cast<int>(id), static_cast<int>(difficulty), static_cast<int>(stars),
           static_cast<int>(score)};
    return std::nullopt;
}

std::optional<std::string> ReadPowerUp(const json& j, SavedPowerUpState& out) {
    if (!j.is_object()) return "is " + std::string(j.type_name()) + ", not an object";
    auto type = j.find("type");
    if (type == j.end()) return std::string("\"type\" is missing");
    if (!type->is_string()) return "\"type\" is " + JsonExcerpt(*type) + ", not a name";
    if (!ParseEnum<PowerUpType>(type->get<std::string>())) {
        out = {type->get<std::string>(), 0, j.dump()};
        return std::nullopt;
    }
    int64_t count = 0;
    if (auto e = ReadInteger(j, "count", 0, std::numeric_limits<int>::max(), count)) return e;
    out = {type->get<std::string>(), static_cast<int>(count)};
    return std::nullopt;
}

// A list under `key`: missing or null counts as empty; anything else but a list damages the
// file. Each element goes through `read`; a bad one is dropped and named.
template <class Record, class ReadFn>
std::optional<std::string> ReadList(const json& doc, const char* key, std::vector<Record>& out,
                                    std::vector<std::string>& dropped, ReadFn read) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (!it->is_array())
        return std::string("\"") + key + "\" is " + it->type_name() + ", not a list";
    for (size_t i = 0; i < it->size(); ++i) {
        Record record;
        if (auto problem = read((*it)[i], record))
            dropped.push_back("the record at /" + std::string(key) + "/" + std::to_string(i) + " " +
                              *problem);
        else
            out.push_back(std::move(record));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GameSaver::Parse(const std::string& text, SavedGameState& out,
                                            std::vector<std::string>& dropped) {
    json doc;
    if (auto error = ParseJson(text, doc)) return "not valid JSON: " + error->ToString();
    if (!doc.is_object()) return "holds " + std::string(doc.type_name()) + ", not an object";
    SavedGameState state;
    if (auto e = ReadList(doc, "levelStates", state.levelStates, dropped, ReadLevel)) return e;
    std::vector<SavedPowerUpState> powerUps;
    if (auto e = ReadList(doc, "powerUps", powerUps, dropped, ReadPowerUp)) return e;
    // An entry of a type this game does not know stays in the file as it was.
    for (SavedPowerUpState& p : powerUps)
        if (p.keptAs.empty())
            state.powerUps.push_back(std::move(p));
        else
            state.keptPowerUps.push_back(std::move(p.keptAs));

    if (auto it = doc.find("lastPowerUpBonusTime"); it != doc.end() && !it->is_null()) {
        int64_t ticks = 0;
        if (auto e = ReadInteger(doc, "lastPowerUpBonusTime", 0,
                                 std::numeric_limits<int64_t>::max(), ticks))
            dropped.push_back("the record at /lastPowerUpBonusTime " + *e +
                              "; read as 0 (no bonus yet)");
        else
            state.lastPowerUpBonusTime = ticks;
    }
    out = std::move(state);
    return std::nullopt;
}

std::string GameSaver::Serialize(const SavedGameState& state) {
    ojson doc = ojson::object();
    ojson levels = ojson::array();
    for (const SavedLevelState& l : state.levelStates)
        levels.push_back(
            {{"id", l.id}, {"difficulty", l.difficulty}, {"stars", l.stars}, {"score", l.score}});
    ojson powerUps = ojson::array();
    for (const SavedPowerUpState& p : state.powerUps)
        powerUps.push_back({{"type", p.type}, {"count", p.count}});
    for (const std::string& kept : state.keptPowerUps) {
        ojson entry;
        if (!ParseJson(kept, entry)) powerUps.push_back(std::move(entry));
    }
    doc["levelStates"] = std::move(levels);
    doc["powerUps"] = std::move(powerUps);
    doc["lastPowerUpBonusTime"] = state.lastPowerUpBonusTime;
    return doc.dump();
}

std::error_code GameSaver::Save(const SavedGameState& state) {
    return DataFolder::Default().Write(path, Serialize(state));
}

SavedGameState GameSaver::Load(LoadOutcome* outcome) {
    const DataFolder folder = DataFolder::Default();
    SavedGameState state;
    LoadOutcome found = folder.Load(
        path, "save file", [&state](const std::string& text, std::vector<std::string>& dropped) {
            return Parse(text, state, dropped);
        });
    if (outcome) *outcome = found;
    // Some records left out: the rest is the player's progress.
    if (found.kind == LoadOutcome::Kind::LOADED ||
        (found.kind == LoadOutcome::Kind::DAMAGED && !found.movedAside))
        return state;
    Log::Message(LOAD_FAILED);
    // A damaged file that went aside leaves an empty save, so the next start still opens the
    // level selector rather than the tutorial of a first run.
    if (found.movedAside) folder.WriteText(path, Serialize({}));
    return {};
}

bool GameSaver::CanLoad() {
    // A file we may not read still counts: the player has progress, just not readable now. A
    // link or a pipe in its place counts too, so the load moves it aside.
    const FileSystem::Kind kind = DataFolder::Default().KindOf(path);
    return kind != FileSystem::Kind::MISSING && kind != FileSystem::Kind::FOLDER;
}

void GameSaver::Delete() {
    DataFolder::Default().Delete(path);
}

}  // namespace pm
