// Analytics written as JSON lines to the data folder.
#include "platform/services/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// Each test gets a fresh temporary directory as the default data folder, so a LocalAnalytics built
// without arguments writes there and Lines() reads the same file back. The former root is restored
// at the end because the default outlives the fixture.
class LocalAnalyticsTest : public ::testing::Test {
protected:
    // The old root is copied in the initialiser list, before the body replaces the default; taken
    // later, it would already be the temporary folder.
    LocalAnalyticsTest() : oldDefault_(DataFolder::Default().root()) {
        DataFolder::SetDefault(dir.path() / "data");
    }
    ~LocalAnalyticsTest() override { DataFolder::SetDefault(oldDefault_); }

    // Parses line by line, so an event broken over two lines, or an empty line, makes the JSON
    // parser throw and fails the test. If there is no file, the result is empty.
    std::vector<nlohmann::json> Lines() {
        std::ifstream in(dir.path() / "data" / LocalAnalytics::FILE_NAME);
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    test::TempDir dir;

private:
    std::filesystem::path oldDefault_;
};

TEST_F(LocalAnalyticsTest, EveryEventIsOneJsonLineAppended) {
    {
        // The scope ends this writer before the next one is built on the same file, so the five
        // lines expected below also show that a second writer does not truncate it.
        LocalAnalytics analytics;
        analytics.Record({"level_start", {{"level_id", 3}}, {{"difficulty", 1}}});
        // The second group of values lands beside "event" at the top level of the line, the third
        // inside its "data" object.
        analytics.Record({"ad_offer",
                          {{"ad_type", "rewarded_video"}, {"network", "local"}},
                          {{"type", "continue"}}});
        analytics.Record({"tutorial_step", {{"step", 2}}, {}});
    }
    LocalAnalytics later;  // a new run adds to the same file
    later.Record({"social_share", {{"share_type", "achievement"}}, {}});
    later.Record({"daily_bonus", {}, {{"type", "heal"}, {"ratio", 0.1f}, {"first", true}}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["level_id"], 3);
    EXPECT_EQ(lines[0]["data"], nlohmann::json({{"difficulty", 1}}));
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["event"], "ad_offer");
    EXPECT_EQ(lines[1]["ad_type"], "rewarded_video");
    EXPECT_EQ(lines[1]["network"], "local");
    // A field the event was not given has no key at all; a null value would still make contains()
    // true.
    EXPECT_FALSE(lines[1].contains("placement"));
    EXPECT_EQ(lines[1]["data"]["type"], "continue");
    EXPECT_EQ(lines[2]["event"], "tutorial_step");
    EXPECT_EQ(lines[2]["step"], 2);
    EXPECT_EQ(lines[2]["data"], nlohmann::json::object());
    EXPECT_EQ(lines[3]["event"], "social_share");
    EXPECT_EQ(lines[3]["share_type"], "achievement");
    EXPECT_FALSE(lines[3].contains("network"));
    EXPECT_EQ(lines[4]["event"], "daily_bonus");
    EXPECT_EQ(lines[4]["data"]["type"], "heal");
    EXPECT_EQ(lines[4]["data"]["first"], true);
    // A float merely widened to double is off by about 1.5e-9, far outside the few last-place
    // units this comparison allows.
    EXPECT_DOUBLE_EQ(lines[4]["data"]["ratio"].get<double>(), 0.1);  // not 0.10000000149...
}

TEST_F(LocalAnalyticsTest, AnUnwritableFolderIsLoggedOnceAndNeverStopsTheGame) {
    // A plain file stands where a parent folder is needed, so "data" cannot be created below it,
    // whatever rights the tests run with.
    std::ofstream(dir.path() / "plain-file") << "x";
    DataFolder::SetDefault(dir.path() / "plain-file" / "data");
    Log::SetEchoToStderr(false);
    LogCapture log;
    LocalAnalytics analytics;
    for (int i = 0; i < 5; ++i) analytics.Record({"level_fail", {{"level_id", i}}, {}});
    Log::SetEchoToStderr(true);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "analytics.jsonl"));
}

TEST_F(LocalAnalyticsTest, TextThatIsNotUtf8IsStillOneValidLine) {
    LocalAnalytics analytics;
    // The byte e9 followed by a newline is not valid UTF-8, which the JSON library by default
    // refuses to write by throwing. The newline must come out escaped, or the event would split in
    // two.
    analytics.Record({"odd", {}, {{"name", std::string("caf\xe9\n")}}});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "odd");
}

TEST_F(LocalAnalyticsTest, AFullFileIsMovedAsideAndTheNewestEventsKept) {
    const std::filesystem::path data = dir.path() / "data";
    // Room for about three events a file.
    LocalAnalytics analytics(DataFolder(data), 200);
    for (int step = 0; step < 10; ++step) analytics.Record({"tutorial_step", {{"step", step}}, {}});
    auto steps = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<int> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line)["step"].get<int>());
        return out;
    };
    const std::vector<int> current = steps(data / LocalAnalytics::FILE_NAME);
    const std::vector<int> old = steps(data / LocalAnalytics::OLD_FILE_NAME);
    // Both must hold something before front() and back() are called, which are undefined on an
    // empty vector.
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    // The old file ends where the current one starts, and the current one ends with the last.
    EXPECT_EQ(old.back() + 1, current.front());
    EXPECT_EQ(current.back(), 9);
    // The extra 100 bytes leave room for a line that carries the file past its limit of 200.
    EXPECT_LE(std::filesystem::file_size(data / LocalAnalytics::FILE_NAME), 200u + 100u);
    EXPECT_LE(std::filesystem::file_size(data / LocalAnalytics::OLD_FILE_NAME), 200u + 100u);
}

// A link in the file's place is moved aside: events never reach what it points at.
TEST_F(LocalAnalyticsTest, ALinkInTheFilesPlaceIsMovedAsideNotFollowed) {
    std::filesystem::create_directories(dir.path() / "data");
    const std::filesystem::path outside = dir.path() / "outside.txt";
    { std::ofstream(outside) << "keep"; }
    std::filesystem::create_symlink(outside, dir.path() / "data" / LocalAnalytics::FILE_NAME);
    Log::SetEchoToStderr(false);
    LogCapture log;
    LocalAnalytics analytics;
    analytics.Record({"tutorial_step", {{"step", 1}}, {}});
    Log::SetEchoToStderr(true);
    std::ifstream in(outside);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "keep");
    ASSERT_EQ(Lines().size(), 1u);
    // Reading through a link would give the same single line, so the file's own type is checked
    // too.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "data" / LocalAnalytics::FILE_NAME));
    EXPECT_TRUE(log.Contains("was a symbolic link, not a plain file; moved aside"));
}

}  // namespace
}  // namespace pm
