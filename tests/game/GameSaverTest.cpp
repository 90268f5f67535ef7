/*
 * Checks how game progress is written to and read back from a single JSON file in the data folder.
 * Each test works in a temporary folder that the fixture makes the default, puts a file there by
 * saving or by writing raw text, then loads it and looks at the state, the outcome, the folder's
 * contents and the log. Damage is graded: a file that cannot be parsed or has the wrong shape is
 * moved aside as a whole, a bad record is dropped while the others load, and a file that cannot be
 * read is left untouched. In the first two cases a copy of the old bytes must remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/GameSaver.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/FakeFileSystem.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// The folder is a member, so it exists before the constructor body hands its path to DataFolder
// and is removed only after the destructor body has run. Echoing is process-wide state, switched
// off for the expected errors and on again for the tests that follow.
class GameSaverTest : public ::testing::Test {
protected:
    GameSaverTest() {
        DataFolder::SetDefault(dir.path());
        Log::SetEchoToStderr(false);
    }
    ~GameSaverTest() override { Log::SetEchoToStderr(true); }
    // Goes past GameSaver::Save, so a test can put text in place that saving would not produce.
    void WriteFile(const std::string& text) {
        DataFolder::Default().WriteText(GameSaver::path, text);
    }

    test::TempDir dir;
};

// Compares text, not parsed values, so key order, spacing and number format are all pinned. A
// change here changes the format of saves that players already have.
TEST_F(GameSaverTest, WritesTheExactBytesOfTheFormat) {
    SavedGameState s;
    s.levelStates = {{1, 0, 2, 870}};
    s.powerUps = {{"AIM", 1}};
    GameSaver::Save(s);
    // The file name is spelled out instead of taken from GameSaver::path, so changing the constant
    // fails here.
    EXPECT_EQ(DataFolder::Default().ReadText("saved9901.json").value(),
              R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":870}],)"
              R"("powerUps":[{"type":"AIM","count":1}],"lastPowerUpBonusTime":0})");
    // A default state still writes all three keys, with empty lists and a zero.
    EXPECT_EQ(GameSaver::Serialize({}),
              R"({"levelStates":[],"powerUps":[],"lastPowerUpBonusTime":0})");
}

TEST_F(GameSaverTest, RoundTripsIncludingA64BitBonusTime) {
    SavedGameState s;
    // The ids are out of order on purpose of the check below: index 0 must still be the record
    // with score 1200, so neither saving nor loading may sort the list.
    s.levelStates = {{3, 1, 3, 1200}, {1, 0, 0, 0}};
    s.powerUps = {{"HEAL", 0}, {"INCREASE_DAMAGE", 4}};
    // Far above 4,294,967,295, the largest unsigned 32-bit value, so passing through a 32-bit
    // integer anywhere on the way would change it.
    s.lastPowerUpBonusTime = 63'900'000'000LL;
    GameSaver::Save(s);
    ASSERT_TRUE(GameSaver::CanLoad());
    SavedGameState back = GameSaver::Load();
    ASSERT_EQ(back.levelStates.size(), 2u);
    EXPECT_EQ(back.levelStates[0].score, 1200);
    EXPECT_EQ(back.powerUps[1].type, "INCREASE_DAMAGE");
    EXPECT_EQ(back.lastPowerUpBonusTime, 63'900'000'000LL);
    GameSaver::Delete();
    EXPECT_FALSE(GameSaver::CanLoad());
}

// An absent key is not damage: the list stays empty, the time is 0 and no failure is logged. A key
// that is present with the wrong type is refused, as the next test shows with "levelStates" as an
// object.
TEST_F(GameSaverTest, MissingListsCountAsEmpty) {
    WriteFile(R"({"levelStates":[{"id":2,"difficulty":0,"stars":1,"score":10}]})");
    LogCapture log;
    SavedGameState s = GameSaver::Load();
    EXPECT_EQ(s.levelStates.size(), 1u);
    EXPECT_TRUE(s.powerUps.empty());
    EXPECT_EQ(s.lastPowerUpBonusTime, 0);
    EXPECT_FALSE(log.Contains("Cannot load game data!"));
}

TEST_F(GameSaverTest, DamagedFilesYieldEmptyProgressAndTheMessage) {
    // (A record with a wrong-typed field is no longer a damaged file: it is dropped and the
    // rest loads, see the table below.)
    for (const char* text : {"not json", "", "[]", R"({"levelStates":{}})",
                             R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":1})"}) {
        // Each pass overwrites what the previous load left behind. The last text holds one
        // complete record but never closes its list, and that record must not be rescued: the file
        // is taken as a whole or not at all when it does not parse.
        WriteFile(text);
        LogCapture log;
        SavedGameState s = GameSaver::Load();
        EXPECT_TRUE(s.levelStates.empty()) << text;
        EXPECT_TRUE(s.powerUps.empty()) << text;
        EXPECT_TRUE(log.Contains(LogLevel::MESSAGE, "Cannot load game data!")) << text;
    }
}

// A damaged or odd save file: what is loaded, what the folder holds afterwards and what
// the log says.
// How a load ended, in the terms of this table.
enum class Found { MOVED, DROPPED, LOADED, OTHER };
// Folds kind and movedAside into one value. DAMAGED splits in two: moved aside means nothing was
// loaded, otherwise only the bad parts were dropped. Any further kind, such as UNREADABLE, becomes
// OTHER, which no row expects, so it fails the case.
Found FoundOf(const GameSaver::LoadOutcome& o) {
    using K = GameSaver::LoadOutcome::Kind;
    if (o.kind == K::LOADED) return Found::LOADED;
    if (o.kind != K::DAMAGED) return Found::OTHER;
    return o.movedAside ? Found::MOVED : Found::DROPPED;
}

// One row of the table: the file's bytes, then all that must be seen after a load. The rows fill
// it by position, so a new field belongs at the end or every row has to change.
struct DamagedSave {
    const char* what;
    // A std::string with its own length, because the binary case begins with a zero byte that
    // would end a C string.
    std::string content;
    Found outcome;
    std::vector<int> loadedIds;  // ids of the level records that load
    std::vector<int> powerUpCounts;
    int64_t bonusTime = 0;
    bool fileStays = true;  // saved9901.json still there (after a move aside: an empty save)
    bool copyKept = false;  // a .damaged- copy holds the old bytes
    std::string logged;     // a part of a warning or error line
};

TEST_F(GameSaverTest, DamagedSaves) {
    using O = Found;
    const std::string rec2 = R"({"id":2,"difficulty":0,"stars":1,"score":10})";
    // Puts the bad record ahead of a good one. Finding id 2 afterwards shows that reading went on
    // past the bad record instead of stopping at it.
    auto withFirst = [&](const std::string& bad) {
        return R"({"levelStates":[)" + bad + "," + rec2 +
               R"(],"powerUps":[],"lastPowerUpBonusTime":0})";
    };
    // Take "four stars": id 1 breaks the range 0 to 3 and is dropped, id 2 loads, the save stays
    // and a copy is kept. The value 4294967296 is 2 to the power 32, which cut to 32 bits becomes
    // 0 and would look valid, so the range must be checked before narrowing. The last two rows
    // hold the limits themselves, which must load with no copy made.
    const DamagedSave cases[] = {
        {"empty", "", O::MOVED, {}, {}, 0, true, true, "not valid JSON"},
        {"truncated",
         R"({"levelStates":[{"id":1,"diffi)",
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         "not valid JSON"},
        {"binary",
         std::string("\x00\xff\xfe\x01PK\x03", 7),
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         "not valid JSON"},
        {"a top-level list", R"([{"id":1}])", O::MOVED, {}, {}, 0, true, true, "not an object"},
        {"levels not a list",
         R"({"levelStates":{"id":1}})",
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         "not a list"},
        {"a number beyond a double",
         R"({"lastPowerUpBonusTime":1e999})",
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         "number overflow"},
        {"stars as text",
         withFirst(R"({"id":1,"difficulty":0,"stars":"3","score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         R"(/levelStates/0 "stars" is "3", not a whole number)"},
        {"id beyond 64 bits",
         withFirst(R"({"id":99999999999999999999,"difficulty":0,"stars":1,"score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "not a whole number"},
        {"score 1e300",
         withFirst(R"({"id":1,"difficulty":0,"stars":1,"score":1e300})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         R"("score" is 1e+300, not a whole number)"},
        {"score beyond an int",
         withFirst(R"({"id":1,"difficulty":0,"stars":1,"score":4294967296})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "4294967296, outside 0 to 2147483647"},
        {"negative id",
         withFirst(R"({"id":-1,"difficulty":0,"stars":1,"score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "outside 0 to 2147483647"},
        {"negative difficulty",
         withFirst(R"({"id":1,"difficulty":-2,"stars":1,"score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "\"difficulty\" is -2"},
        {"four stars",
         withFirst(R"({"id":1,"difficulty":0,"stars":4,"score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "outside 0 to 3"},
        {"negative score",
         withFirst(R"({"id":1,"difficulty":0,"stars":1,"score":-5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "\"score\" is -5"},
        {"missing field",
         withFirst(R"({"id":1,"stars":1,"score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "\"difficulty\" is missing"},
        {"a record that is no object",
         withFirst("7"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "/levelStates/0 is number"},
        {"negative power-up count",
         R"({"powerUps":[{"type":"HEAL","count":-1},{"type":"AIM","count":2}]})",
         O::DROPPED,
         {},
         {2},
         0,
         true,
         true,
         "/powerUps/0"},
        {"power-up count 4294967296",
         R"({"powerUps":[{"type":"HEAL","count":4294967296},{"type":"AIM","count":2}]})",
         O::DROPPED,
         {},
         {2},
         0,
         true,
         true,
         "4294967296, outside 0 to 2147483647"},
        {"negative bonus time",
         R"({"levelStates":[)" + rec2 + R"(],"lastPowerUpBonusTime":-5})",
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         "read as 0"},
        {"nested 50,000 deep",
         R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":5,"x":)" +
             std::string(50000, '[') + std::string(50000, ']') + "}]}",
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         "nested deeper than 64 at line 1, column"},
        {"a key twice",
         R"({"levelStates":[],"lastPowerUpBonusTime":5,"lastPowerUpBonusTime":7})",
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         R"(the key "lastPowerUpBonusTime" appears twice)"},
        {"a key twice in a record",
         withFirst(R"({"id":1,"difficulty":0,"stars":1,"stars":3,"score":5})"),
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         R"(the key "stars" appears twice)"},
        {"larger than 1 MB",
         R"({"levelStates":[],"pad":")" + std::string(DataFolder::MAX_FILE_BYTES, 'x') + "\"}",
         O::MOVED,
         {},
         {},
         0,
         true,
         true,
         "it is larger than 1 MB"},
        {"a long bad value",
         withFirst(R"({"id":1,"difficulty":0,"stars":")" + std::string(100000, '7') +
                   R"(","score":5})"),
         O::DROPPED,
         {2},
         {},
         0,
         true,
         true,
         R"("stars" is "77777)"},
        {"the largest values",
         R"({"levelStates":[{"id":2147483647,"difficulty":2147483647,"stars":3,"score":2147483647}],"powerUps":[{"type":"HEAL","count":2147483647}],"lastPowerUpBonusTime":9223372036854775807})",
         O::LOADED,
         {2147483647},
         {2147483647},
         9223372036854775807LL,
         true,
         false,
         ""},
        {"zeros",
         R"({"levelStates":[{"id":0,"difficulty":0,"stars":0,"score":0}]})",
         O::LOADED,
         {0},
         {},
         0,
         true,
         false,
         ""},
    };
    // The suffix is the clock start set just below, written as date, T and time. The clock has to
    // be fixed before the loop, or the copy's name could not be predicted.
    const std::string aside = "saved9901.json.damaged-20261225T101500";
    Time::Reset();
    Time::SetClockStart(Time::TicksFromCivil(2026, 12, 25, 10, 15, 0));
    for (const DamagedSave& c : cases) {
        // A new folder for each case: every copy carries the same time stamp, and the listing
        // below must match exactly, so leftovers from an earlier case would break it.
        test::TempDir here;
        DataFolder::SetDefault(here.path());
        // Needs the qualifier, since the plain name would find the fixture's method, which takes
        // only text and writes through DataFolder.
        test::WriteFile(here.path() / GameSaver::path, c.content);
        LogCapture log;
        GameSaver::LoadOutcome outcome{};
        SavedGameState s = GameSaver::Load(&outcome);
        EXPECT_EQ(FoundOf(outcome), c.outcome) << c.what;
        // Ids and counts are collected in loaded order, so the comparison catches a missing
        // record, an extra one and a changed order alike.
        std::vector<int> ids;
        for (const auto& l : s.levelStates) ids.push_back(l.id);
        EXPECT_EQ(ids, c.loadedIds) << c.what;
        std::vector<int> counts;
        for (const auto& p : s.powerUps) counts.push_back(p.count);
        EXPECT_EQ(counts, c.powerUpCounts) << c.what;
        EXPECT_EQ(s.lastPowerUpBonusTime, c.bonusTime) << c.what;
        std::vector<std::string> expected;
        if (c.fileStays) expected.push_back(GameSaver::path);
        if (c.copyKept) expected.push_back(aside);
        std::sort(expected.begin(), expected.end());
        // An exact listing also rules out stray files, such as a temporary left by the
        // replacement.
        EXPECT_EQ(test::FileNames(here.path()), expected) << c.what;
        if (c.copyKept) {
            // The copy must match byte for byte, for dropped records too, since the loaded state
            // no longer holds what was dropped.
            EXPECT_EQ(test::ReadFile(here.path() / aside), c.content) << c.what;
        }
        // Moved aside: an empty save takes its place, so the next start is no first run.
        if (c.outcome == O::MOVED) {
            EXPECT_EQ(test::ReadFile(here.path() / GameSaver::path), GameSaver::Serialize({}))
                << c.what;
        }
        // Messages quote a bad value in part only.
        for (const LogCapture::Line& line : log.lines())
            EXPECT_LT(line.text.size(), 400u) << c.what << ": " << line.text.substr(0, 400);
        // Rows that load fully have no expected text and skip both log checks.
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
            // Every refusal names the file.
            EXPECT_TRUE(log.Contains((here.path() / GameSaver::path).string())) << c.what;
        }
        if (c.outcome == O::MOVED) {
            EXPECT_TRUE(log.Contains(LogLevel::MESSAGE, "Cannot load game data!")) << c.what;
            EXPECT_TRUE(
                log.Contains(LogLevel::ERROR, "moved aside to " + (here.path() / aside).string()))
                << c.what;
        }
    }
    // Takes the fixed start away again, so later tests in the same process do not inherit it.
    // EXPECT failures do not leave the function, so this line is still reached after them.
    Time::SetClockStart(std::nullopt);
}

// Being unreadable says nothing about the content, which may be good progress. So the load returns
// an empty state without moving the file, and later writes have to hold back as well.
TEST_F(GameSaverTest, AnUnreadableSaveIsLeftAloneAndNeverReplaced) {
    test::FakeFileSystem files;
    WriteFile(R"({"levelStates":[{"id":1,"difficulty":0,"stars":3,"score":900}]})");
    const std::string before = test::ReadFile(dir.path() / GameSaver::path);
    // Set only after the file is written and its bytes are noted.
    files.unreadable = {GameSaver::path};
    LogCapture log;
    // True even though reading will fail: a save that exists counts as loadable here, so a caller
    // has to look at the outcome to tell this from an empty save.
    ASSERT_TRUE(GameSaver::CanLoad());
    GameSaver::LoadOutcome outcome{};
    SavedGameState s = GameSaver::Load(&outcome);
    EXPECT_EQ(outcome.kind, GameSaver::LoadOutcome::Kind::UNREADABLE);
    EXPECT_TRUE(s.levelStates.empty());
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, (dir.path() / GameSaver::path).string()));
    // The first letter is left out so that either capitalisation of the system's message matches.
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "ermission denied"));
    // The daily bonus or a power-up would save now: the file must survive both, and a reset.
    GameSaver::Save({});
    GameSaver::Delete();
    files.unreadable.clear();
    EXPECT_EQ(test::ReadFile(dir.path() / GameSaver::path), before);
    // The save must be the only file, so no copy was set aside either.
    EXPECT_EQ(test::FileNames(dir.path()), std::vector<std::string>{GameSaver::path});
}

TEST_F(GameSaverTest, AfterAMoveAsideTheNextSaveStartsAFreshFile) {
    WriteFile("{\"levelStates\":[");
    GameSaver::LoadOutcome outcome{};
    GameSaver::Load(&outcome);
    // The rest relies on this outcome: without the move there would be no second file to look at.
    ASSERT_EQ(FoundOf(outcome), Found::MOVED);
    SavedGameState s;
    s.levelStates = {{1, 0, 1, 100}};
    GameSaver::Save(s);
    std::vector<std::string> names = test::FileNames(dir.path());
    ASSERT_EQ(names.size(), 2u);
    // The plain name is a prefix of the copy's name and sorts before it, so index 1 is the damaged
    // copy. The new save must not have touched it.
    EXPECT_EQ(test::ReadFile(dir.path() / names[1]), "{\"levelStates\":[") << names[1];
    EXPECT_EQ(GameSaver::Load().levelStates.size(), 1u);
}

// A folder with the save's name must neither count as a save nor be removed to make room for one.
// Saving reports the obstacle in the log and leaves the folder as it is.
TEST_F(GameSaverTest, AFolderInPlaceOfTheSaveIsNoSave) {
    std::filesystem::create_directory(dir.path() / GameSaver::path);
    EXPECT_FALSE(GameSaver::CanLoad());
    LogCapture log;
    GameSaver::Save({});
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "a folder of that name is in the way"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / GameSaver::path));
}

}  // namespace
}  // namespace pm
