// The configuration checker: a clean base stays clean, and each kind of fault is reported
// at its JSON pointer with its sentence, without knock-on noise.
#include "config/ConfigChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pm {
namespace {

using nlohmann::json;

// Builds a complete game configuration in memory, spoils it in one place at a time and compares
// what ConfigChecker::Check reports with what the case expects. Small builders make values and
// records, and Base joins them into the document that the table-driven tests start from. Each case
// edits its own fresh Base through a lambda, the result is dumped to text and checked, and the
// returned problems are compared by count, order, pointer and message, or by severity. The syntax
// test feeds raw text instead. Cases reach records by index, so reordering the entries of Base
// shifts the pointers that they expect.
json Var(double constant, double slope = 0) {
    // A scaled value is constant + slope * level, so Var(0.9, 0.1) is 0.9 at level 0 and 1.4 at
    // level 5. The two random-spread keys are left out, and the clean-base test relies on the
    // checker accepting that.
    return {{"constant", constant}, {"linearLevelMultiplier", slope}};
}
json Vec(double x, double y) {
    return {{"x", x}, {"y", y}, {"z", 0}};
}

// The three spells of the base share these numbers, although some limits apply to the fire wall:
// its radius may reach at most 100 cells, its duration must be above 0 and its hitInterval at
// least 0.01. A new default has to satisfy the strictest of them, or the clean base fails. With a
// slope of 0.1, shootsPerSecond runs from 1 at level 0 to 1.5 at level 5.
json Spell(const std::string& type) {
    return {{"name", type},
            {"type", type},
            {"imagePath", "Textures/Spells/x"},
            {"shootsPerSecond", Var(1, 0.1)},
            {"damage", Var(20)},
            {"radius", Var(1)},
            {"duration", Var(3)},
            {"hitInterval", Var(0.5)},
            {"maxDistance", Var(6)}};
}

// The sloped values stay legal over levels 0 to 5: attackTimeInterval falls from 3 to 2 and
// attackProbability rises from 0.5 to 0.75. The weights name FIREBOLT at index 0 and FIREWALL at
// index 1, but not FREEZING_BOLT. The cases that remove a spell record depend on this, because a
// weight without its record is a problem of its own.
json Npc(const std::string& type) {
    return {{"name", type},
            {"type", type},
            {"hp", Var(40, 10)},
            {"jumpSpeed", Var(2)},
            {"moveTimeInterval", Var(1)},
            {"attackTimeInterval", Var(3, -0.2)},
            {"sight", 8},
            {"attackProbability", Var(0.5, 0.05)},
            {"shotAccuracy", Var(0.6)},
            {"avoidSpellProbability", Var(0.2)},
            {"avoidAreaSpellProbability", Var(0.5)},
            {"moveTowardsProbability", 0.6},
            {"moveAwayProbability", 0.2},
            {"moveAroundTargetProbability", 0.4},
            {"moveAroundProbability", 0.5},
            {"minDistance", 2},
            {"maxDistance", 4},
            {"spellWeights", json::array({{{"spell", "FIREBOLT"}, {"weight", 2}},
                                          {{"spell", "FIREWALL"}, {"weight", 1}}})}};
}

// A 10 x 10 grid anchored at (5, 5): an obstacle at origin (ox, oy) blocks cells from
// (2 * (5 - ox), 2 * (5 - oy)).
json Level(int id) {
    // Level 0 is the tutorial, which the checker wants hidden and with its camera turned by 180,
    // so show and camera y depend on the id. The start (7, 3) lies inside the 10 x 10 grid and
    // clear of the obstacle added below.
    json level = {{"id", id},
                  {"show", id > 0},
                  {"name", "Level " + std::to_string(id)},
                  {"origin", Vec(5, 5)},
                  {"size", Vec(5, 5)},
                  {"camera", Vec(50, id == 0 ? 180 : 0)},
                  {"start", Vec(7, 3)},
                  {"cameraDistance", 30},
                  {"gridColor", {{"r", 0.5}, {"g", 0.8}, {"b", 0.5}, {"a", 0.6}}},
                  {"spawnInterval", 5},
                  {"enemies", json::array()}};
    // The tutorial keeps an empty enemies list and gets no obstacles key, while a playable level
    // without an enemy would be reported. Cases that need tutorial obstacles add the key by
    // assigning to it.
    if (id > 0) {
        level["enemies"].push_back({{"type", "ENEMY1"}, {"count", 2}});
        // Origin (1, 1) puts the first blocked cell at (2 * (5 - 1), 2 * (5 - 1)) = (8, 8), and
        // size (1, 1) covers two cells each way, so x and y 8 to 9 are blocked. A start of (8.7,
        // 9.2) falls in cell (8, 9) and therefore hits it.
        level["obstacles"] = json::array({{{"origin", Vec(1, 1)}, {"size", Vec(1, 1)}}});
    }
    return level;
}

// Besides the three spells, ENEMY2 must stay: no level lists it, but the tutorial's monster needs
// its record. The levels list only ENEMY1, so removing ENEMY2 gives a single problem.
json Base() {
    json root = {{"spells", {Spell("FIREBOLT"), Spell("FREEZING_BOLT"), Spell("FIREWALL")}},
                 {"npcs", {Npc("ENEMY1"), Npc("ENEMY2")}},
                 {"levels", json::array()}};
    // Thirteen levels, with each id equal to its position. Position 12 is needed because the
    // checker demands a shown level there.
    for (int id = 0; id <= 12; ++id) root["levels"].push_back(Level(id));
    return root;
}

// The pointer must match exactly, while the message only has to contain the fragment. An empty
// pointer stands for the document as a whole.
struct Expected {
    std::string pointer;
    std::string fragment;  // a part of the message
};

// The expected list must be complete and in the order of the report, since a surplus problem fails
// the case just as a missing one does.
struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::vector<Expected> expected;
};

// Supplies the text shown when a check fails, with a visible phrase for an empty list so that the
// output says that nothing was reported.
std::string Describe(const std::vector<ConfigProblem>& problems) {
    return problems.empty() ? "(no problems)\n" : ConfigChecker::Format(problems);
}

void ExpectProblems(const std::vector<ConfigProblem>& problems,
                    const std::vector<Expected>& expected, const std::string& what) {
    // The count is asserted first because the loop indexes problems by the length of expected; a
    // shorter report would be read past its end. A failed ASSERT returns from this helper only, so
    // the caller still runs its remaining cases.
    ASSERT_EQ(problems.size(), expected.size()) << what << "\n" << Describe(problems);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].pointer, expected[i].pointer) << what << "\n" << Describe(problems);
        EXPECT_NE(problems[i].message.find(expected[i].fragment), std::string::npos)
            << what << ": expected \"" << expected[i].fragment << "\" in\n"
            << Describe(problems);
    }
}

// The other tests count problems from this starting point. If a change to the builders makes the
// base unclean, their counts go wrong too, so look at this test first.
TEST(ConfigCheckerTest, TheBaseConfigurationIsClean) {
    auto problems = ConfigChecker::Check(Base().dump(2));
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ConfigCheckerTest, EachFaultIsReportedAtItsPointer) {
    // Some cases pin down how far one fault may spread. Removing FIREWALL gives three problems,
    // the player's slot and one weight in each NPC, whereas hiding level 5 is reported only at
    // level 6 and not at 7 to 12. Sloped values are named at their worst level: 1 - 0.5 * level is
    // already -0.5 at level 3, but the report gives -1.5 at level 5.
    const std::vector<Case> cases = {
        {"unknown kind",
         [](json& j) { j["levels"][3]["enemies"][0]["type"] = "ENEMY11"; },
         {{"/levels/3/enemies/0/type", "\"ENEMY11\" names no NPC kind (ENEMY1 to ENEMY10)"}}},
        {"name in lower case",
         [](json& j) { j["npcs"][0]["spellWeights"][0]["spell"] = "firebolt"; },
         {{"/npcs/0/spellWeights/0/spell", "names are case-sensitive: write \"FIREBOLT\""}}},
        {"enemy without record",
         [](json& j) { j["levels"][2]["enemies"][0]["type"] = "ENEMY7"; },
         {{"/levels/2/enemies/0/type", "no ENEMY7 record in /npcs"}}},
        {"spell without record",
         [](json& j) { j["spells"].erase(2); },
         {{"/spells", "the player's third spell slot needs one"},
          {"/npcs/0/spellWeights/1/spell", "no FIREWALL record in /spells"},
          {"/npcs/1/spellWeights/1/spell", "no FIREWALL record in /spells"}}},
        {"player slot without record",
         [](json& j) { j["spells"].erase(1); },
         {{"/spells", "no FREEZING_BOLT record: the player's second spell slot needs one"}}},
        {"tutorial monster without record",
         [](json& j) { j["npcs"].erase(1); },
         {{"/npcs", "no ENEMY2 record: the tutorial's monster needs one"}}},
        {"duplicate spell",
         [](json& j) { j["spells"].push_back(Spell("FIREBOLT")); },
         {{"/spells/3/type",
           "a second FIREBOLT record: the game uses this one and ignores the "
           "one at /spells/0"}}},
        {"duplicate spell weight",
         [](json& j) { j["npcs"][1]["spellWeights"][1]["spell"] = "FIREBOLT"; },
         {{"/npcs/1/spellWeights/1/spell",
           "FIREBOLT is listed again (first at "
           "/npcs/1/spellWeights/0): only this later weight counts"}}},
        {"tutorial shown",
         [](json& j) { j["levels"][0]["show"] = true; },
         {{"/levels/0/show", "the tutorial at position 0 must not be shown"}}},
        {"tutorial id",
         [](json& j) { j["levels"][0]["id"] = 1; },
         {{"/levels/0/id", "must have id 0, not 1"}}},
        {"id differs from position",
         [](json& j) { j["levels"][4]["id"] = 5; },
         {{"/levels/4/id", "is 5, but must equal the level's position 4"}}},
        {"gap among shown levels",
         [](json& j) { j["levels"][5]["show"] = false; },
         {{"/levels/6/show", "a shown level after the hidden level at /levels/5"}}},
        {"a hidden level at the end is fine, but level 12 must be shown",
         [](json& j) { j["levels"][12]["show"] = false; },
         {{"/levels", "no shown level at position 12"}}},
        {"start cell in an obstacle",
         [](json& j) { j["levels"][1]["start"] = Vec(8.7, 9.2); },
         {{"/levels/1/start",
           "the start cell (8, 9) lies in the blocked rectangle of /levels/1/obstacles/0"}}},
        {"start cell outside",
         [](json& j) { j["levels"][1]["start"] = Vec(10, 3); },
         {{"/levels/1/start", "the start cell (10, 3) lies outside the 10 x 10 grid"}}},
        {"obstacle outside the grid",
         [](json& j) { j["levels"][2]["obstacles"][0]["origin"] = Vec(0, 5); },
         {{"/levels/2/obstacles/0",
           "blocks cells x 10 to 11, y 0 to 1, which reach outside the 10 x 10 grid"}}},
        {"obstacle with a negative size",
         [](json& j) { j["levels"][2]["obstacles"][0]["size"] = Vec(-1, 1); },
         {{"/levels/2/obstacles/0/size/x", "must not be negative, not -1"}}},
        {"grid without cells",
         [](json& j) { j["levels"][2]["size"] = Vec(0.5, 5); },
         {{"/levels/2/size/x", "must be at least 1"}}},
        {"interval negative at high levels",
         [](json& j) { j["npcs"][0]["attackTimeInterval"] = Var(1, -0.5); },
         {{"/npcs/0/attackTimeInterval", "must not be negative, but is -1.5 at level 5"}}},
        // The fire wall's disc is walked cell by cell: 1e5 squared overflowed an int.
        {"a fire wall radius of 1e5",
         [](json& j) { j["spells"][2]["radius"] = Var(1e5); },
         {{"/spells/2/radius", "can be 100000 at level 1, beyond the 100 cells"}}},
        {"a fire wall radius just past the bound",
         [](json& j) { j["spells"][2]["radius"] = Var(100.5); },
         {{"/spells/2/radius", "beyond the 100 cells a fire wall can reach"}}},
        {"a fire wall radius growing past the bound only at level 1",
         [](json& j) {
             // Written out in full to set both random parts to 0. The radius is 50 at level 0,
             // within the bound of 100, and 50 + 60 * 1 = 110 at level 1, so looking at the
             // constant alone would miss it.
             j["spells"][2]["radius"] = {{"constant", 50},
                                         {"linearLevelMultiplier", 60},
                                         {"maxRandomConstant", 0},
                                         {"maxRandomLinearLevelMultiplier", 0}};
         },
         {{"/spells/2/radius", "can be 110 at level 1"}}},
        {"a burning tick of a thousandth of a second",
         [](json& j) { j["spells"][2]["hitInterval"] = Var(0.001); },
         {{"/spells/2/hitInterval", "below the 0.01 seconds a burning cell can tick"}}},
        {"negative spawn interval",
         [](json& j) { j["levels"][3]["spawnInterval"] = -1; },
         {{"/levels/3/spawnInterval", "must not be negative, not -1"}}},
        {"chance above 1",
         [](json& j) { j["npcs"][1]["attackProbability"] = Var(0.9, 0.1); },
         {{"/npcs/1/attackProbability", "is a chance from 0 to 1, but is 1.4 at level 5"}}},
        {"distance window upside down",
         [](json& j) { j["npcs"][1]["maxDistance"] = 1; },
         {{"/npcs/1/maxDistance", "must not be less than minDistance (2)"}}},
        {"spell that never recharges",
         [](json& j) { j["spells"][0]["shootsPerSecond"] = Var(0); },
         {{"/spells/0/shootsPerSecond", "must stay above 0 at levels 0 to 5, but is 0"}}},
        {"fire wall without duration",
         [](json& j) { j["spells"][2]["duration"] = Var(0); },
         {{"/spells/2/duration", "must be above 0 at level 1 for the fire wall"}}},
        {"level without enemies",
         [](json& j) { j["levels"][5]["enemies"] = json::array(); },
         {{"/levels/5/enemies", "holds no enemy, so the level can never be won"}}},
        {"tutorial camera not turned",
         [](json& j) { j["levels"][0]["camera"]["y"] = 90; },
         {{"/levels/0/camera/y", "turn the camera by 180, not 90"}}},
        {"tutorial marker blocked",
         [](json& j) {
             // The start has to move first: the obstacle below blocks x 6 to 7 and y 2 to 3, which
             // includes the usual start (7, 3). Left there, it would add a second problem.
             j["levels"][0]["start"] = Vec(9, 5);
             // Origin (2, 4) gives the first cell (2 * (5 - 2), 2 * (5 - 4)) = (6, 2), exactly the
             // marker's cell.
             j["levels"][0]["obstacles"] =
                 json::array({{{"origin", Vec(2, 4)}, {"size", Vec(1, 1)}}});
         },
         {{"/levels/0/obstacles/0", "cell (6, 2), the tutorial's marker, must stay free"}}},
        {"tutorial monster cut off",
         [](json& j) {
             // Origin (3, 5) with size (1, 5) blocks x 4 to 5 over y 0 to 9, a wall across the
             // full height of the grid. The start (7, 3) and the marker (6, 2) are on one side and
             // the monster's cell (3, 2) on the other. All three cells stay free, so only the
             // missing path is reported.
             j["levels"][0]["obstacles"] =
                 json::array({{{"origin", Vec(3, 5)}, {"size", Vec(1, 5)}}});
         },
         {{"/levels/0/obstacles",
           "cell (3, 2), where the tutorial's monster appears, cannot be "
           "reached from the start cell"}}},
        {"wrong JSON type",
         [](json& j) { j["levels"][2]["show"] = "yes"; },
         {{"/levels/2/show", "must be true or false, not a text"}}},
        {"whole number expected",
         [](json& j) { j["levels"][1]["enemies"][0]["count"] = 1.5; },
         {{"/levels/1/enemies/0/count", "must be a whole number, not 1.5"}}},
        {"record that is no object",
         [](json& j) { j["npcs"][1]["hp"] = 40; },
         {{"/npcs/1/hp", "must be an object, not a number"}}},
        {"missing key",
         [](json& j) { j["levels"][1].erase("spawnInterval"); },
         {{"/levels/1/spawnInterval", "missing key \"spawnInterval\""}}},
        {"missing kind name",
         [](json& j) { j["spells"][0].erase("type"); },
         {{"/spells/0/type", "missing key \"type\""}}},
        {"unknown key, escaped",
         [](json& j) { j["levels"][1]["spawn/interval~"] = 3; },
         {{"/levels/1/spawn~1interval~0", "unknown key \"spawn/interval~\"; it is ignored"}}},
        {"list expected",
         [](json& j) { j["levels"] = json::object(); },
         {{"/levels", "must be a list, not an object"}}},
        // Numbers the game cannot run, however valid their type.
        {"a million enemies",
         [](json& j) { j["levels"][3]["enemies"][0]["count"] = 1000000; },
         {{"/levels/3/enemies/0/count", "is 1000000, beyond the 1000 enemies a level can hold"}}},
        {"too many enemies together",
         [](json& j) {
             // Each entry is below the limit of 1000 and only the sum of 1200 exceeds it, so the
             // pointer names the list and not an entry. Both kinds have records, which keeps other
             // problems out.
             j["levels"][3]["enemies"] = json::array(
                 {{{"type", "ENEMY1"}, {"count", 600}}, {{"type", "ENEMY2"}, {"count", 600}}});
         },
         {{"/levels/3/enemies", "hold 1200 enemies together, beyond the 1000"}}},
        {"camera distance beyond a float",
         [](json& j) { j["levels"][2]["cameraDistance"] = 1e308; },
         {{"/levels/2/cameraDistance", "is 1e+308, beyond what a number here can hold"}}},
        {"camera distance far away",
         [](json& j) { j["levels"][2]["cameraDistance"] = 5000; },
         {{"/levels/2/cameraDistance", "is 5000, beyond the 1000 either way the game can run"}}},
        {"camera tilt of two turns",
         [](json& j) { j["levels"][2]["camera"]["x"] = 720; },
         {{"/levels/2/camera/x", "is 720, beyond the 360"}}},
        {"grid too large",
         [](json& j) { j["levels"][2]["size"]["x"] = 101; },
         {{"/levels/2/size/x", "is too large: at most 100"}}},
        {"start far away",
         [](json& j) { j["levels"][2]["start"]["y"] = 1e9; },
         {{"/levels/2/start/y", "is 1e+09, beyond the 10000"}}},
        {"obstacle anchor far away",
         [](json& j) { j["levels"][2]["obstacles"][0]["origin"]["x"] = -3e9; },
         {{"/levels/2/obstacles/0/origin/x", "is -3e+09, beyond the 10000"}}},
        {"spawn interval of a day",
         [](json& j) { j["levels"][2]["spawnInterval"] = 86400; },
         {{"/levels/2/spawnInterval", "is 86400, beyond the 3600"}}},
        {"hit points beyond an int",
         [](json& j) { j["npcs"][0]["hp"] = Var(1e12); },
         {{"/npcs/0/hp/constant", "is 1e+12, beyond the 1e+06"}}},
        {"damage slope beyond an int",
         [](json& j) { j["spells"][0]["damage"]["linearLevelMultiplier"] = -1e10; },
         {{"/spells/0/damage/linearLevelMultiplier", "is -1e+10, beyond the 1e+06"}}},
        {"sight to infinity",
         [](json& j) { j["npcs"][1]["sight"] = 1e30; },
         {{"/npcs/1/sight", "is 1e+30, beyond the 1e+06"}}},
        {"kept distance beyond the grid",
         [](json& j) { j["npcs"][1]["maxDistance"] = 2000000000; },
         {{"/npcs/1/maxDistance", "is 2000000000, beyond the 10000 cells"}}},
    };
    // A new Base for each case keeps one case's damage out of the next. The label is passed along
    // so that a failure names its case.
    for (const Case& c : cases) {
        json j = Base();
        c.change(j);
        ExpectProblems(ConfigChecker::Check(j.dump(2)), c.expected, c.what);
    }
}

// Only what would break play stops the game; what it runs past is a warning.
TEST(ConfigCheckerTest, RepeatedRecordsAndUnknownKeysAreWarnings) {
    using S = ConfigProblem::Severity;
    // Each change must cause exactly one problem, because only the first one's severity is
    // compared.
    const struct {
        const char* what;
        std::function<void(json&)> change;
        S severity;
    } cases[] = {
        {"a second spell record", [](json& j) { j["spells"].push_back(Spell("FIREBOLT")); },
         S::WARNING},
        {"a second NPC record", [](json& j) { j["npcs"].push_back(Npc("ENEMY1")); }, S::WARNING},
        {"a spell weight listed again",
         [](json& j) { j["npcs"][1]["spellWeights"][1]["spell"] = "FIREBOLT"; }, S::WARNING},
        {"an unknown key", [](json& j) { j["levels"][1]["colour"] = 1; }, S::WARNING},
        {"a name that does not resolve", [](json& j) { j["spells"][0]["type"] = "FIRE"; },
         S::ERROR},
        {"a value of the wrong type", [](json& j) { j["levels"][1]["spawnInterval"] = "5"; },
         S::ERROR},
        {"a number out of bounds", [](json& j) { j["levels"][1]["cameraDistance"] = 1e6; },
         S::ERROR},
        // Such an entry adds no enemy to the waves, so the game runs past it.
        {"a negative enemy count",
         [](json& j) {
             // The entry is appended after the valid one, so the level still has its two ENEMY1
             // and is not also reported as holding no enemy.
             j["levels"][3]["enemies"].push_back({{"type", "ENEMY2"}, {"count", -2}});
         },
         S::WARNING},
    };
    for (const auto& c : cases) {
        json j = Base();
        c.change(j);
        auto problems = ConfigChecker::Check(j.dump());
        // Guards the access to problems[0]; being in the test body, a failure here ends the whole
        // test and skips the later cases. The count matters in itself too: renaming a spell to
        // FIRE leaves FIREBOLT without a record, yet only the bad name may be reported, not the
        // slot and weights that depended on it.
        ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << Describe(problems);
        EXPECT_EQ(problems[0].severity, c.severity) << c.what;
    }
}

TEST(ConfigCheckerTest, SyntaxErrorsGiveLineAndColumn) {
    const std::string text = "{\n  \"spells\": [\n    {\"name\": \"Fire\",, }\n  ]\n}\n";
    auto problems = ConfigChecker::Check(text);
    ExpectProblems(problems, {{"", "not valid JSON: line 3, column 21"}}, "syntax");
    // Empty text is also a syntax error, placed at the very first position, and not an empty
    // configuration with missing keys.
    ExpectProblems(ConfigChecker::Check(""), {{"", "not valid JSON: line 1, column 1"}}, "empty");
}

TEST(ConfigCheckerTest, EveryProblemIsListedInDocumentOrder) {
    json j = Base();
    // The faults are made in a scrambled order, so the report cannot match by simply following the
    // edits. Level 10 beside level 2 shows that positions are ordered as numbers; compared as
    // text, "10" would come before "2".
    j["levels"][10]["spawnInterval"] = -2;
    j["levels"][2]["spawnInterval"] = -1;
    // The value is -3 at every level, yet it is reported once, for level 0.
    j["spells"][1]["damage"] = Var(-3);
    j["levels"][2]["cameraDistance"] = 0;
    // The dump writes object keys alphabetically, so levels precede spells in this text, while the
    // expected report starts with spells. The order therefore comes from the checker and not from
    // positions in the text.
    auto problems = ConfigChecker::Check(j.dump());
    ExpectProblems(problems,
                   {{"/spells/1/damage", "must not be negative, but is -3 at level 0"},
                    {"/levels/2/cameraDistance", "must be above 0"},
                    {"/levels/2/spawnInterval", "not -1"},
                    {"/levels/10/spawnInterval", "not -2"}},
                   "order");
    // Format writes one line per problem, as pointer, colon and message, each ended by a newline.
    // An empty pointer is printed as (root), since a line starting with a bare colon would not say
    // where the problem is.
    EXPECT_EQ(ConfigChecker::Format({problems[0], {"", "not valid JSON: line 1, column 2: x"}}),
              "/spells/1/damage: " + problems[0].message +
                  "\n(root): not valid JSON: line 1, column 2: x\n");
}

}  // namespace
}  // namespace pm
