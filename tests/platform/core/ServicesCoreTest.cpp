// Random source, clock, data folder and settings store.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Time.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// A fixed seed would override InitState, so it is cleared first. Each draw takes a float and an
// integer, so both kinds must repeat from the seed.
TEST(RandomTest, SameSeedSameSequence) {
    Random::SetFixedSeed(std::nullopt);
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Value() + Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(a, draw());
    Random::InitState(43);
    EXPECT_NE(a, draw());
}

// With the seed fixed at 7, InitState ignores its argument but still restarts the sequence, so the
// first value after each call is the same. The fixed seed is static state and is cleared at the
// end for the tests that follow.
TEST(RandomTest, FixedSeedOverridesEveryReseed) {
    Random::SetFixedSeed(7u);
    Random::InitState(1);
    float a = Random::Value();
    Random::InitState(999);
    EXPECT_EQ(a, Random::Value());
    Random::SetFixedSeed(std::nullopt);
}

// Integer ranges leave out the upper bound: Range(2, 5) gives 2, 3 or 4. Over 20000 draws, missing
// either end by chance is out of the question. An empty or reversed range gives its first
// argument. Floats may reach both 0 and 1.
TEST(RandomTest, RangesAndFloatEnds) {
    Random::InitState(3);
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawLo |= v == 2;
        sawHiMinus1 |= v == 4;
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHiMinus1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    // The float's steps end exactly on both bounds: the extreme raw draws map to 0 and 1.
    EXPECT_EQ(static_cast<float>(0) / 0x7FFFFF, 0.0f);
    // 0x7FFFFF is 2^23 - 1, which a float holds exactly, so the division gives exactly 1 and not a
    // value just below it.
    EXPECT_EQ(static_cast<float>(0x7FFFFF) / 0x7FFFFF, 1.0f);
}

// A frame of 0.5 counts as 0.1, so one long stall cannot make the game jump. At scale 0 game time
// stays at 0.1 while unscaled time goes on to 0.1 + 0.05 = 0.15.
TEST(TimeTest, FrameStepIsCappedAndScaled) {
    Time::Reset();
    Time::BeginFrame(0.5);  // a hitch
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::rawDeltaTime(), 0.5);  // what really passed stays readable
    Time::SetTimeScale(0);
    Time::BeginFrame(0.05);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.15f);
    EXPECT_EQ(Time::frameCount(), 1);
    // The clock is static, and the scale of 0 would otherwise carry over into later tests.
    Time::Reset();
}

TEST(TimeTest, LocalClockTicksAndOverride) {
    EXPECT_EQ(Time::TicksFromCivil(1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(Time::TicksFromCivil(1970, 1, 1, 0, 0, 0), Time::UNIX_EPOCH_TICKS);
    auto t = Time::ParseDateTime("2026-12-23T10:00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, Time::TicksFromCivil(2026, 12, 23, 10, 0, 0));
    // In turn: a month 13, 29 February outside a leap year, a space for the T, no seconds, plain
    // junk, and a zone letter at the end.
    for (const char* bad : {"2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-12-23 10:00:00",
                            "2026-12-23T10:00", "x", "2026-12-23T10:00:00Z"})
        EXPECT_FALSE(Time::ParseDateTime(bad)) << bad;
    EXPECT_TRUE(Time::ParseDateTime("2024-02-29T23:59:59"));

    Time::Reset();
    Time::SetClockStart(*t);
    Time::BeginFrame(0.05);
    Time::BeginFrame(0.05);
    // A clock given a start moves with the frames and not with real time, so the result is exact:
    // two frames of 0.05 are a tenth of a second.
    EXPECT_EQ(Time::LocalNowTicks(), *t + Time::TICKS_PER_SECOND / 10);
    Time::Reset();
    // The real clock is in this century.
    EXPECT_GT(Time::LocalNowTicks(), Time::TicksFromCivil(2020, 1, 1, 0, 0, 0));
}

TEST(DataFolderTest, WriteReadDeleteAndRefusedNames) {
    test::TempDir dir;
    // The folder "sub" does not exist yet; asking about a file in it must simply say no, and the
    // first write has to create it.
    DataFolder folder(dir.path() / "sub");
    EXPECT_FALSE(folder.Exists("a.json"));
    ASSERT_TRUE(folder.WriteText("a.json", "{\"x\":1}"));
    EXPECT_TRUE(folder.Exists("a.json"));
    EXPECT_EQ(folder.ReadText("a.json").value(), "{\"x\":1}");
    // The text goes to a temporary name first and is then renamed, so nothing is left under that
    // name after a good write.
    EXPECT_FALSE(std::filesystem::exists(folder.PathOf(DataFolder::TempName("a.json"))));
    EXPECT_TRUE(folder.Delete("a.json"));
    EXPECT_FALSE(folder.ReadText("a.json"));
    LogCapture log;
    Log::SetEchoToStderr(false);
    // Names that are empty, are dots or hold a slash are refused. Had "../x" been taken, the file
    // would have landed beside "sub", which is where the last check looks.
    for (const char* bad : {"", "..", "../x", "a/b", "."}) EXPECT_FALSE(folder.WriteText(bad, "x"));
    Log::SetEchoToStderr(true);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
}

// The new text never reaches the real name unless it was written whole to the temporary one, so a
// failure before the rename leaves the old contents readable.
TEST(DataFolderTest, FailedWriteLeavesTheOldFileWhole) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    ASSERT_TRUE(folder.WriteText("save.json", "old contents"));
    // A directory where the temporary file must go makes the write fail before the rename.
    std::filesystem::create_directory(folder.PathOf(DataFolder::TempName("save.json")));
    Log::SetEchoToStderr(false);
    LogCapture log;
    EXPECT_FALSE(folder.WriteText("save.json", "new contents that never land"));
    Log::SetEchoToStderr(true);
    EXPECT_EQ(folder.ReadText("save.json").value(), "old contents");
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "cannot write"));
}

// The browser copies its data folder to lasting storage on each change, and only then:
// a refused or failed write, or deleting nothing, must not ask for a copy.
TEST(DataFolderTest, ChangeListenerHearsEveryChangeAndNothingElse) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    int changes = 0;
    // The listener is static but captures a local counter by reference, so it must be removed
    // before this test returns.
    DataFolder::SetChangeListener([&] { ++changes; });
    Log::SetEchoToStderr(false);
    LogCapture log;
    struct Step {
        const char* what;
        std::function<bool()> run;
        bool ok;
        // The running total after this step, not the step's own share. The steps depend on their
        // order: the first delete needs the file from the writes, and the second needs it gone.
        int changes;
    };
    const Step steps[] = {
        {"write", [&] { return folder.WriteText("save.json", "1"); }, true, 1},
        {"overwrite", [&] { return folder.WriteText("save.json", "2"); }, true, 2},
        {"refused name", [&] { return folder.WriteText("../save.json", "3"); }, false, 2},
        {"failed write",
         [&] {
             // A directory under the temporary name blocks the write, so this fails on disk,
             // unlike the refused name before it.
             std::filesystem::create_directory(folder.PathOf(DataFolder::TempName("x.json")));
             return folder.WriteText("x.json", "4");
         },
         false, 2},
        {"delete", [&] { return folder.Delete("save.json"); }, true, 3},
        {"delete again", [&] { return folder.Delete("save.json"); }, false, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.run(), s.ok) << s.what;
        EXPECT_EQ(changes, s.changes) << s.what;
    }
    DataFolder::SetChangeListener(nullptr);
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(folder.WriteText("save.json", "5"));  // no listener: nothing to call
}

// Each store is closed by the end of its block before the next one opens, so the values read back
// can only have come from the file.
TEST(SettingsStoreTest, SurvivesAReopenAndIgnoresADamagedFile) {
    test::TempDir dir;
    {
        SettingsStore s{DataFolder(dir.path())};
        // A missing key gives the fallback passed in.
        EXPECT_EQ(s.GetInt("Muted", 7), 7);
        s.SetInt("Muted", 1);
        s.SetInt("Volume", -3);
    }
    {
        SettingsStore s{DataFolder(dir.path())};
        EXPECT_EQ(s.GetInt("Muted"), 1);
        EXPECT_EQ(s.GetInt("Volume"), -3);
        EXPECT_TRUE(s.HasKey("Muted"));
    }
    // The unnamed stream replaces the file's contents and closes at the end of this statement, so
    // the damage is on disk before the store opens.
    std::ofstream(dir.path() / SettingsStore::FILE_NAME) << "{broken";
    Log::SetEchoToStderr(false);
    LogCapture log;
    SettingsStore s{DataFolder(dir.path())};
    Log::SetEchoToStderr(true);
    // A file that cannot be parsed counts as an empty store with an error in the log; the values
    // saved before are not seen.
    EXPECT_FALSE(s.HasKey("Muted"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "settings file"));
}

TEST(ResourcesTest, TextByPathTemplatesAndMissingAssets) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Levels");
    std::ofstream(dir.path() / "Levels" / "one.json") << "[1]";
    // The root is shared by the whole program, so the old one is kept and put back at the end.
    auto oldRoot = Resources::root();
    Resources::SetRoot(dir.path());
    // Paths are relative to the root and carry no extension: "Levels/one" finds Levels/one.json.
    EXPECT_EQ(Resources::LoadText("Levels/one").value(), "[1]");
    Log::SetEchoToStderr(false);
    LogCapture log;
    // A missing text, a path leading out of the root and a missing template each give an empty
    // result and not an exception. The log must name the asset that was asked for.
    EXPECT_FALSE(Resources::LoadText("Levels/two"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    Scene scene;
    EXPECT_FALSE(Resources::Instantiate("No/Such", scene));
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(log.Contains("Levels/two"));
    EXPECT_TRUE(log.Contains("No/Such"));
    Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace pm
