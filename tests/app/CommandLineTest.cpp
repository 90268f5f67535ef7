/*
 * Feeds lists of argument strings to ParseCommandLine and checks what comes back: a filled
 * CommandLine, or an empty optional together with a reason. The tests go through one helper that
 * owns the error string, so a test hands over a pointer only when it wants to read the reason.
 * Accepted values are checked field by field, then the ends of the time step's range, then a table
 * of command lines that must be refused.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace pm {
namespace {

// Copies the parser's message out on success as well as on failure, replacing what `err` held; a
// null `err` drops it.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* err = nullptr) {
    std::string e;
    auto r = ParseCommandLine(args, e);
    if (err) *err = e;
    return r;
}

TEST(CommandLineTest, EveryFlagWithAGoodValue) {
    auto cl = Parse({"--data-dir",
                     "/tmp/d",
                     "--assets",
                     "a",
                     "--headless",
                     "--frames",
                     "60",
                     "--dt",
                     "0.05",
                     "--script",
                     "s.json",
                     "--screenshot",
                     "30:/tmp/x.png",
                     "--check-config",
                     "c.json",
                     "--dump-state",
                     "d.json",
                     "--level",
                     "3:1",
                     "--window",
                     "390x844",
                     "--seed",
                     "4294967295",
                     "--clock",
                     "2026-12-23T08:00:00",
                     "--record",
                     "r.json",
                     "--verify"});
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(cl);
    EXPECT_EQ(*cl->dataDir, "/tmp/d");
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->frames, 60);
    EXPECT_DOUBLE_EQ(cl->dt, 0.05);
    ASSERT_EQ(cl->screenshots.size(), 1u);
    EXPECT_EQ(cl->screenshots[0].frame, 30);
    EXPECT_EQ(cl->screenshots[0].path, "/tmp/x.png");
    EXPECT_EQ(cl->level->index, 3);
    EXPECT_EQ(cl->level->difficulty, 1);
    EXPECT_EQ(cl->width, 390);
    EXPECT_EQ(cl->height, 844);
    // The largest 32-bit unsigned value, 2^32 - 1; the refusal table below holds the next number,
    // 4294967296.
    EXPECT_EQ(*cl->seed, 4294967295u);
    EXPECT_TRUE(cl->clockTicks);
    EXPECT_EQ(*cl->record, "r.json");
    EXPECT_TRUE(cl->verify);
    // The difficulty part may be left out: "3:1" gave index 3 and difficulty 1, while "2" alone
    // gives difficulty 0.
    auto levelOnly = Parse({"--level", "2"});
    EXPECT_EQ(levelOnly->level->difficulty, 0);
}

TEST(CommandLineTest, TheFrameStepsAtTheEndsOfItsRangeAreAccepted) {
    for (const char* dt : {"0.001", "1"}) {
        auto cl = Parse({"--dt", dt});
        ASSERT_TRUE(cl) << dt;
        EXPECT_DOUBLE_EQ(cl->dt, std::stod(dt));
    }
}

TEST(CommandLineTest, BadFlagsAndValuesAreRefusedWithAReason) {
    // Each row is a whole command line. `--verify` is refused here only because it stands alone:
    // the first test accepts it next to `--record`.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-flag"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--dt", "0"},
        {"--dt", "abc"},
        {"--dt", "1e-300"},  // time would never move
        {"--dt", "0.0009"},
        {"--dt", "nan"},
        {"--dt", "1.5"},
        {"--screenshot", "x:p"},
        {"--screenshot", "5"},
        {"--screenshot", "5:"},
        {"--level", "a"},
        {"--level", "1:"},
        {"--level", "-1"},
        {"--window", "1280"},
        {"--window", "0x10"},
        {"--seed", "4294967296"},
        {"--seed", "-1"},
        {"--clock", "yesterday"},
        {"--record"},
        {"--verify"},  // nothing to replay
        {"extra"},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Parse(args, &err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace
}  // namespace pm
