// The log file: lines appended, and a full file moved aside so the log stays bounded.
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace pm {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() { Log::SetEchoToStderr(false); }
    ~LogFileTest() override {
        Log::OpenFile("");
        Log::SetEchoToStderr(true);
    }
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "game.log";
    std::filesystem::path old = dir.path() / "game.log.old";
};

TEST_F(LogFileTest, AFileThatFillsUpIsMovedAsideAndTheNewestLinesKept) {
    ASSERT_TRUE(Log::OpenFile(file.string(), 100));
    for (int i = 0; i < 20; ++i) Log::Message("line " + std::to_string(i));
    const auto current = LinesOf(file);
    const auto before = LinesOf(old);
    ASSERT_FALSE(before.empty());
    // The newest lines are in the file, those just before them in the old one: none lost
    // across the last move.
    if (!current.empty()) {
        EXPECT_EQ(current.back(), "line 19");
        const int first = std::stoi(current.front().substr(5));
        EXPECT_EQ(before.back(), "line " + std::to_string(first - 1));
    } else {
        EXPECT_EQ(before.back(), "line 19");
    }
    EXPECT_LE(std::filesystem::file_size(file), 100u);
    EXPECT_LE(std::filesystem::file_size(old), 100u + 16u);  // one line past the limit at most
}

TEST_F(LogFileTest, AnOversizedFileFromEarlierRunsIsMovedAsideWhenOpened) {
    {
        std::ofstream earlier(file);
        earlier << std::string(300, 'x') << "\n";
    }
    ASSERT_TRUE(Log::OpenFile(file.string(), 100));
    Log::Warning("fresh");
    EXPECT_EQ(LinesOf(file), std::vector<std::string>{"warning: fresh"});
    ASSERT_EQ(LinesOf(old).size(), 1u);
    EXPECT_EQ(LinesOf(old)[0].size(), 300u);
}

TEST_F(LogFileTest, ASmallFileIsAppendedTo) {
    {
        std::ofstream earlier(file);
        earlier << "from before\n";
    }
    ASSERT_TRUE(Log::OpenFile(file.string()));
    Log::Error("now");
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{"from before", "error: now"}));
    EXPECT_FALSE(std::filesystem::exists(old));
}

// A log appends only to a plain file: a link could lead anywhere, a pipe would hold the start.
TEST_F(LogFileTest, ALinkOrAPipeIsNeverWrittenThrough) {
    const std::filesystem::path outside = dir.path() / "outside.txt";
    { std::ofstream(outside) << "keep\n"; }
    std::filesystem::create_symlink(outside, file);
    EXPECT_FALSE(Log::OpenFile(file.string()));
    Log::Message("not for the outside file");
    EXPECT_EQ(LinesOf(outside), std::vector<std::string>{"keep"});
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_FALSE(Log::OpenFile(file.string()));  // returns at once, with no reader
}

}  // namespace
}  // namespace pm
