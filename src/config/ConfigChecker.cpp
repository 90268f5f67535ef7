/*
 * Joins the reader's faults, the unresolved kind names and the findings of the spell, NPC and
 * level checks into one list sorted by pointer. The text overload of Check reads and passes the
 * result to the other one, which resolves names first and then runs the three checkers on one
 * shared context. The helpers above them compare pointers token by token, so the list follows the
 * layout of the file and not plain text order.
 */
#include "config/ConfigChecker.h"

#include <algorithm>
#include <string_view>

#include "config/ConfigCheckContext.h"
#include "config/ConfigReader.h"
#include "config/LevelConfigChecker.h"
#include "config/NPCConfigChecker.h"
#include "config/SpellConfigChecker.h"

namespace pm {
namespace {

// Each pass starts on a slash and takes what lies before the next one: "/levels/3/type" gives
// "levels", "3" and "type". The empty pointer gives no tokens. Escapes such as "~1" stay as
// written.
std::vector<std::string> Tokens(const std::string& pointer) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < pointer.size();) {
        size_t end = pointer.find('/', i + 1);
        if (end == std::string::npos) end = pointer.size();
        tokens.push_back(pointer.substr(i + 1, end - i - 1));
        i = end;
    }
    return tokens;
}

// The test for empty is needed because all_of is true on an empty range.
bool IsNumber(const std::string& token) {
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every key of the file in the order its records list them, so problems print in the order a
// reader of the file meets them.
constexpr std::string_view KEY_ORDER[] = {"spells",
                                          "npcs",
                                          "levels",
                                          "id",
                                          "show",
                                          "name",
                                          "type",
                                          "typeVal",
                                          "imagePath",
                                          "shootsPerSecond",
                                          "damage",
                                          "radius",
                                          "duration",
                                          "hitInterval",
                                          "hp",
                                          "jumpSpeed",
                                          "moveTimeInterval",
                                          "attackTimeInterval",
                                          "sight",
                                          "attackProbability",
                                          "shotAccuracy",
                                          "avoidSpellProbability",
                                          "avoidAreaSpellProbability",
                                          "moveTowardsProbability",
                                          "moveAwayProbability",
                                          "moveAroundTargetProbability",
                                          "moveAroundProbability",
                                          "minDistance",
                                          "maxDistance",
                                          "spellWeights",
                                          "spell",
                                          "spellVal",
                                          "weight",
                                          "origin",
                                          "size",
                                          "camera",
                                          "start",
                                          "obstacles",
                                          "cameraDistance",
                                          "gridColor",
                                          "spawnInterval",
                                          "enemies",
                                          "count",
                                          "x",
                                          "y",
                                          "z",
                                          "r",
                                          "g",
                                          "b",
                                          "a",
                                          "constant",
                                          "linearLevelMultiplier",
                                          "maxRandomConstant",
                                          "maxRandomLinearLevelMultiplier"};

// A plain search is enough for a table this short. List positions are not in it either, so beside
// a known key they come last.
size_t KeyRank(const std::string& token) {
    for (size_t i = 0; i < std::size(KEY_ORDER); ++i)
        if (KEY_ORDER[i] == token) return i;
    return std::size(KEY_ORDER);  // unknown keys last
}

// Orders pointers token by token: list positions as numbers ("/levels/2" before "/levels/10"),
// keys in file order, and a pointer before the ones inside it.
bool PointerLess(const std::string& a, const std::string& b) {
    std::vector<std::string> ta = Tokens(a), tb = Tokens(b);
    for (size_t i = 0; i < ta.size() && i < tb.size(); ++i) {
        if (ta[i] == tb[i]) continue;
        // List positions carry no leading zeros, so the one with fewer digits is the smaller: "9"
        // has one digit and "12" has two. Equal lengths compare as text. Nothing is converted, so
        // a long run of digits cannot overflow.
        if (IsNumber(ta[i]) && IsNumber(tb[i]))
            return ta[i].size() != tb[i].size() ? ta[i].size() < tb[i].size() : ta[i] < tb[i];
        // The tokens differ here and the table holds no key twice, so equal ranks mean that both
        // are unknown; text order then keeps the result definite.
        size_t ra = KeyRank(ta[i]), rb = KeyRank(tb[i]);
        return ra != rb ? ra < rb : ta[i] < tb[i];
    }
    // Equal pointers give false, as the sort requires of its comparison.
    return ta.size() < tb.size();
}

}  // namespace

std::vector<ConfigProblem> ConfigChecker::Check(const std::string& text) {
    return Check(ConfigReader::Read(text));
}

// Takes the result by value, because resolving the names writes into the model; the caller's own
// records stay as they were.
std::vector<ConfigProblem> ConfigChecker::Check(ConfigReadResult read) {
    // After a syntax error the model is empty, and checking it would only pile up findings that
    // follow from the first.
    if (read.syntaxError) return read.problems;
    std::vector<ConfigProblem> reported = read.problems;
    for (auto& problem : ConfigReader::ResolveKindNames(read.model, /*stopAtFirst=*/false)) {
        // A "type" that is missing or not a text is noted by the reader at, say, "/spells/0/type",
        // the same pointer the name resolution uses. The reader's finding names the cause, so the
        // second one is dropped.
        bool explained = false;
        for (const auto& r : read.problems) explained = explained || r.pointer == problem.pointer;
        if (!explained) reported.push_back(std::move(problem));
    }
    // The context keeps a reference to read.model, not a copy, so `read` must outlive it and the
    // names must be resolved before this point.
    ConfigCheckContext context(read.model, std::move(reported));
    SpellConfigChecker(context).Run();
    NPCConfigChecker(context).Run();
    LevelConfigChecker(context).Run();
    // Reader and name problems go in before the findings of the checks, and the stable sort keeps
    // that order among equal pointers.
    std::vector<ConfigProblem> all = context.reported;
    all.insert(all.end(), context.found.begin(), context.found.end());
    std::stable_sort(all.begin(), all.end(), [](const ConfigProblem& a, const ConfigProblem& b) {
        return PointerLess(a.pointer, b.pointer);
    });
    return all;
}

// The severity is not written, so a warning and an error look alike here. An empty list gives an
// empty text.
std::string ConfigChecker::Format(const std::vector<ConfigProblem>& problems) {
    std::string out;
    for (const auto& problem : problems)
        out +=
            (problem.pointer.empty() ? "(root)" : problem.pointer) + ": " + problem.message + "\n";
    return out;
}

}  // namespace pm
