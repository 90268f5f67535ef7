// The data folder's promises: a durable write in the right order, nothing replaced or
// deleted that could not be read, damaged files kept aside under a dated name, leftovers of
// cut-short writes removed; and the settings store on damaged files.
#include "platform/core/DataFolder.h"
#include "platform/core/DataFolderLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <memory>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Time.h"
#include "support/FakeFileSystem.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// Each test gets an empty temporary folder of its own, which is both `folder` and the process-wide
// default. `files` is never handed to `folder`, yet its journal, its failing step and its
// unreadable names all act on what `folder` does.
class DurableFolderTest : public ::testing::Test {
protected:
    DurableFolderTest() : folder(dir.path()) {
        DataFolder::SetDefault(dir.path());  // also forgets protected files of earlier tests
        // These tests provoke errors on purpose. The switch outlives the test object, so the
        // destructor has to turn it back on.
        Log::SetEchoToStderr(false);
        // 2026-12-25 10:15:00 on the game's clock, so kept copies have a known name.
        Time::Reset();
        Time::SetClockStart(Time::TicksFromCivil(2026, 12, 25, 10, 15, 0));
    }
    ~DurableFolderTest() override {
        // The clock start is shared by the whole process. Without this reset, tests that run later
        // would still see Christmas 2026.
        Time::SetClockStart(std::nullopt);
        Log::SetEchoToStderr(true);
    }

    // The order of declaration matters: `dir` is built first, since `folder` is constructed from
    // its path, and it goes last, after `files` and `folder`.
    test::TempDir dir;
    test::FakeFileSystem files;
    DataFolder folder;
};

TEST_F(DurableFolderTest, AWriteSyncsTheFileBeforeTheRenameAndTheFolderAfter) {
    ASSERT_TRUE(folder.WriteText("save.json", "new"));
    // The temporary name is this process's own: two copies never write into each other's.
    const std::string temp = DataFolder::TempName("save.json");
    EXPECT_NE(temp.find(std::to_string(::getpid())), std::string::npos) << temp;
    // Comparing the whole journal fixes the order and rules out extra steps. The file is synced
    // before the rename so that after a power cut the final name cannot stand for data that never
    // reached the disk; syncing the folder then makes the rename itself last.
    EXPECT_EQ(files.journal,
              (std::vector<std::string>{"write " + temp, "sync " + temp,
                                        "rename " + temp + " save.json", "sync-folder"}));
    EXPECT_EQ(test::ReadFile(dir.path() / "save.json"), "new");
}

TEST_F(DurableFolderTest, AFailedStepKeepsTheOldFileAndNamesIt) {
    for (const char* step : {"write", "sync", "rename"}) {
        // Written anew for each step, so every turn starts from the old content whatever the turn
        // before did.
        test::WriteFile(dir.path() / "save.json", "old");
        files.failing = step;
        LogCapture log;
        EXPECT_FALSE(folder.WriteText("save.json", "new")) << step;
        EXPECT_EQ(test::ReadFile(dir.path() / "save.json"), "old") << step;
        // A failed sync or rename comes after the temporary file was written, so this list also
        // shows that the temporary was cleaned up.
        EXPECT_EQ(test::FileNames(dir.path()), std::vector<std::string>{"save.json"}) << step;
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, (dir.path() / "save.json").string())) << step;
    }
}

TEST_F(DurableFolderTest, AFileThatCannotBeReadIsNeverReplacedNorDeleted) {
    test::WriteFile(dir.path() / "save.json", "someone's progress");
    files.unreadable = {"save.json"};
    // The read fails first, and the write and the delete below are then refused. That refusal is
    // remembered beyond this call, which is why the fixture's SetDefault has to clear it between
    // tests.
    DataFolder::ReadResult read = folder.Read("save.json");
    EXPECT_EQ(read.status, DataFolder::ReadResult::Status::DENIED);
    // The first letter is left out so that the check holds for both "Permission" and "permission".
    EXPECT_NE(read.reason.find("ermission"), std::string::npos) << read.reason;
    LogCapture log;
    EXPECT_FALSE(folder.WriteText("save.json", "{}"));
    EXPECT_FALSE(folder.Delete("save.json"));
    EXPECT_EQ(test::ReadFile(dir.path() / "save.json"), "someone's progress");
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "could not be read"));
    // Other files of the folder are written as usual.
    EXPECT_TRUE(folder.WriteText("other.json", "{}"));
}

TEST_F(DurableFolderTest, DamagedFilesAreKeptAsideUnderTheClocksTime) {
    test::WriteFile(dir.path() / "save.json", "first");
    EXPECT_EQ(folder.MoveAside("save.json").value(), "save.json.damaged-20261225T101500");
    test::WriteFile(dir.path() / "save.json", "second");
    // The same second again: a counter, so the first copy is not replaced.
    EXPECT_EQ(folder.MoveAside("save.json").value(), "save.json.damaged-20261225T101500-2");
    // CopyAside takes the content from its argument: save.json was already moved away above, so
    // "third" cannot come from the disk. It shares the counter with MoveAside, hence -3.
    EXPECT_EQ(folder.CopyAside("save.json", "third").value(),
              "save.json.damaged-20261225T101500-3");
    EXPECT_EQ(test::ReadFile(dir.path() / "save.json.damaged-20261225T101500"), "first");
    EXPECT_EQ(test::ReadFile(dir.path() / "save.json.damaged-20261225T101500-2"), "second");
    EXPECT_EQ(test::ReadFile(dir.path() / "save.json.damaged-20261225T101500-3"), "third");
    EXPECT_FALSE(folder.Exists("save.json"));
}

TEST_F(DurableFolderTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    for (const char* name :
         {"saved9901.json.tmp", "settings.json.tmp", "saved9901.json", "notes.tmpl", ".tmp"})
        test::WriteFile(dir.path() / name, "x");
    std::filesystem::create_directory(dir.path() / "photos.tmp");
    // The two are saved9901.json.tmp and settings.json.tmp. What stays are notes.tmpl, which has a
    // different ending, .tmp, which has no name before the ending, and photos.tmp, which is a
    // folder.
    EXPECT_EQ(folder.RemoveStaleTemporaries(), 2);
    EXPECT_EQ(test::FileNames(dir.path()),
              (std::vector<std::string>{".tmp", "notes.tmpl", "photos.tmp", "saved9901.json"}));
}

TEST_F(DurableFolderTest, AFolderThatIsAFileCannotBeEnsured) {
    test::WriteFile(dir.path() / "plain", "x");
    DataFolder blocked(dir.path() / "plain");
    // EnsureReason gives the problem as text, and an empty string means the folder can be used.
    // The last check below gets one for a path of which neither level exists yet.
    EXPECT_NE(blocked.EnsureReason(), "");
    DataFolder nested(dir.path() / "plain" / "deeper");
    EXPECT_NE(nested.EnsureReason(), "");
    LogCapture log;
    EXPECT_FALSE(nested.WriteText("save.json", "{}"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, (dir.path() / "plain" / "deeper").string()));
    EXPECT_EQ(DataFolder(dir.path() / "fresh" / "a").EnsureReason(), "");
}

// Each case: what is on disk, what the store then reads, what the folder holds afterwards
// and what the log says.
enum class Entry { FILE, FOLDER, LINK, FIFO };  // what stands at settings.json
// MOVED means the whole file was put aside and nothing was read from it. DROPPED means only the
// bad values were left out, with a copy of the full file kept aside. UNREADABLE means the file
// stays where it is.
enum class Read { LOADED, MOVED, DROPPED, UNREADABLE };
// Folds the store's outcome into one value per case. DAMAGED covers two results, and only
// `movedAside` tells them apart.
Read ReadOf(const DataFolder::Outcome& o) {
    using K = DataFolder::Outcome::Kind;
    if (o.kind == K::LOADED) return Read::LOADED;
    if (o.kind == K::DAMAGED) return o.movedAside ? Read::MOVED : Read::DROPPED;
    return Read::UNREADABLE;  // MISSING never comes up here
}

struct SettingsCase {
    const char* what;
    std::string content;  // written as settings.json, or the link's target, for FILE and LINK
    Entry entry = Entry::FILE;
    bool unreadable = false;
    Read outcome;
    // What GetInt must return for each key. If "Muted" is not listed here, the store must not have
    // that key at all.
    std::map<std::string, int> values;
    // The complete listing in sorted order, so settings.json comes before its own damaged copy.
    std::vector<std::string> folderAfter;
    // Part of an expected log line; when empty, the log's content is not checked.
    std::string logged;
};

TEST_F(DurableFolderTest, DamagedSettingsFiles) {
    const std::string aside = "settings.json.damaged-20261225T101500";
    // In the nested case, {"Muted": takes 9 columns and the object is level 1, so the 64th bracket
    // opens level 65 at column 9 + 64 = 73. The padded file is valid JSON, so only its size can
    // get it refused. The lowest int is written as -2147483647 - 1 because 2147483648 alone does
    // not fit an int.
    const SettingsCase cases[] = {
        {"good",
         R"({"Muted":1})",
         Entry::FILE,
         false,
         Read::LOADED,
         {{"Muted", 1}},
         {"settings.json"},
         ""},
        {"not JSON", "{broken", Entry::FILE, false, Read::MOVED, {}, {aside}, "moved aside to"},
        {"empty", "", Entry::FILE, false, Read::MOVED, {}, {aside}, "not valid JSON"},
        {"a list", "[1]", Entry::FILE, false, Read::MOVED, {}, {aside}, "not an object"},
        {"number beyond a double",
         R"({"Muted":1e999})",
         Entry::FILE,
         false,
         Read::MOVED,
         {},
         {aside},
         "number overflow"},
        {"wrong type",
         R"({"Muted":"1","Vibration":0})",
         Entry::FILE,
         false,
         Read::DROPPED,
         {{"Vibration", 0}},
         {"settings.json", aside},
         "dropped \"Muted\" is \"1\", not a whole number"},
        {"huge number",
         R"({"Muted":99999999999})",
         Entry::FILE,
         false,
         Read::DROPPED,
         {},
         {"settings.json", aside},
         "beyond an int"},
        {"fraction",
         R"({"Muted":0.5})",
         Entry::FILE,
         false,
         Read::DROPPED,
         {},
         {"settings.json", aside},
         "not a whole number"},
        {"lowest int",
         R"({"Muted":-2147483648})",
         Entry::FILE,
         false,
         Read::LOADED,
         {{"Muted", -2147483647 - 1}},
         {"settings.json"},
         ""},
        {"no permission",
         R"({"Muted":1})",
         Entry::FILE,
         true,
         Read::UNREADABLE,
         {},
         {"settings.json"},
         "cannot be read"},
        {"a folder in its place",
         "",
         Entry::FOLDER,
         false,
         Read::UNREADABLE,
         {},
         {"settings.json"},
         "it is a folder"},
        {"nested 50,000 deep",
         "{\"Muted\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
         Entry::FILE,
         false,
         Read::MOVED,
         {},
         {aside},
         "nested deeper than 64 at line 1, column 73"},
        {"a key twice",
         R"({"Muted":1,"Muted":0})",
         Entry::FILE,
         false,
         Read::MOVED,
         {},
         {aside},
         R"(the key "Muted" appears twice in one object)"},
        {"larger than 1 MB",
         R"({"Muted":1,"pad":")" + std::string(DataFolder::MAX_FILE_BYTES, ' ') + "\"}",
         Entry::FILE,
         false,
         Read::MOVED,
         {},
         {aside},
         "it is larger than 1 MB"},
        {"a link to a file elsewhere",
         R"({"Muted":1})",
         Entry::LINK,
         false,
         Read::MOVED,
         {},
         {aside},
         "it is a symbolic link, not a plain file"},
        {"a named pipe",
         "",
         Entry::FIFO,
         false,
         Read::MOVED,
         {},
         {aside},
         "it is a named pipe, not a plain file"},
    };
    // Lives outside the loop and apart from `here`, so the link's target never shows up in the
    // folder listings.
    test::TempDir elsewhere;
    for (const SettingsCase& c : cases) {
        test::TempDir here;
        DataFolder::SetDefault(here.path());
        const std::filesystem::path at = here.path() / "settings.json";
        const std::filesystem::path target = elsewhere.path() / "outside.json";
        if (c.entry == Entry::FOLDER) std::filesystem::create_directory(at);
        if (c.entry == Entry::FILE) test::WriteFile(at, c.content);
        if (c.entry == Entry::LINK) {
            test::WriteFile(target, c.content);
            std::filesystem::create_symlink(target, at);
        }
        if (c.entry == Entry::FIFO) {
            // Opening a pipe for plain reading blocks until a writer comes, and none does here. A
            // store that opened it that way would hang this test instead of failing it.
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
        }
        // `files` serves all the cases and matches by name, so without this every case after "no
        // permission" would be unreadable too.
        files.unreadable.clear();
        if (c.unreadable) files.unreadable = {"settings.json"};
        // Set up before the store, so that whatever is logged while loading is caught.
        LogCapture log;
        SettingsStore store{DataFolder(here.path())};
        EXPECT_EQ(ReadOf(store.outcome()), c.outcome) << c.what;
        // The fallback 99 is no case's expected value, so a lost key cannot pass for a loaded one.
        for (const auto& [key, value] : c.values) EXPECT_EQ(store.GetInt(key, 99), value) << c.what;
        EXPECT_EQ(store.HasKey("Muted"), c.values.count("Muted") == 1) << c.what;
        EXPECT_EQ(test::FileNames(here.path()), c.folderAfter) << c.what;
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
            EXPECT_TRUE(log.Contains((here.path() / "settings.json").string())) << c.what;
        }
        // Keeps the file's content out of the log: one case holds 100,000 brackets and another
        // more than 1 MB.
        for (const LogCapture::Line& line : log.lines())
            EXPECT_LT(line.text.size(), 400u) << c.what;
        if (c.outcome == Read::DROPPED) {
            // The copy holds the file as it was; the file itself is left without the bad values.
            EXPECT_EQ(test::ReadFile(here.path() / aside), c.content) << c.what;
            // A second store finds nothing left to repair, so the damage is reported once and not
            // at every start.
            SettingsStore again{DataFolder(here.path())};
            EXPECT_EQ(ReadOf(again.outcome()), Read::LOADED) << c.what;
        }
        // A write after a refusal must not replace what could not be read.
        const bool folder = c.entry == Entry::FOLDER;
        // Only compared for the unreadable file, which is still in place. For the moved cases
        // settings.json is already gone by now.
        std::string before = c.entry == Entry::FILE ? test::ReadFile(at) : "";
        store.SetInt("Muted", 0);
        if (c.outcome == Read::UNREADABLE && !folder) {
            EXPECT_EQ(test::ReadFile(at), before) << c.what;
        }
        if (folder) {
            EXPECT_TRUE(std::filesystem::is_directory(at)) << c.what;
        }
        // What a link pointed at is never written through it.
        if (c.entry == Entry::LINK) {
            EXPECT_EQ(test::ReadFile(target), c.content) << c.what;
        }
    }
}

// One game per data folder: while one holds the lock another is told so; the lock goes with
// its holder.
TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    std::string problem;
    // Held by pointer so that reset() below can end the first holder in the middle of the test.
    auto first = std::make_unique<DataFolderLock>();
    ASSERT_EQ(first->Acquire(folder, problem), DataFolderLock::Result::HELD) << problem;
    DataFolderLock second;
    // Both holders live in one process, so the lock has to conflict even there. POSIX record locks
    // belong to the process as a whole and would let the second one in.
    EXPECT_EQ(second.Acquire(folder, problem), DataFolderLock::Result::TAKEN);
    EXPECT_FALSE(second.held());
    first.reset();
    // The same object that was refused may simply try again.
    EXPECT_EQ(second.Acquire(folder, problem), DataFolderLock::Result::HELD) << problem;
    // Another folder is another lock.
    test::TempDir other;
    DataFolderLock third;
    // `second` still holds the first folder here, so this shows that the two locks do not affect
    // each other.
    EXPECT_EQ(third.Acquire(DataFolder(other.path()), problem), DataFolderLock::Result::HELD);
}

}  // namespace
}  // namespace pm
