// The game's command line: flags for testing, tools and players with special needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pm {

struct Screenshot {
    int frame = 0;
    std::string path;
};

struct LevelChoice {
    int index = 0;
    int difficulty = 0;
};

struct CommandLine {
    // Frame steps: a finer one than a millisecond no longer moves game time reliably (it is
    // lost in the clock's rounding), a coarser one than a second skips through the game.
    static constexpr double MIN_DT = 0.001;
    static constexpr double MAX_DT = 1.0;

    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    bool headless = false;
    std::optional<int> frames;
    double dt = 1.0 / 60.0;
    std::optional<std::string> script;
    std::vector<Screenshot> screenshots;
    std::optional<std::string> checkConfig;
    std::optional<std::string> dumpState;
    std::optional<LevelChoice> level;
    int width = 1280;
    int height = 720;
    std::optional<uint32_t> seed;
    std::optional<int64_t> clockTicks;
    bool help = false;
    // Writes the run's input as a replayable script, the final state's hash at its end.
    std::optional<std::string> record;
    // With a script: replay headless and fail when the final state differs from the recorded.
    bool verify = false;
};

// Parses argv; on a bad flag or value returns none and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
std::string Usage();

}  // namespace pm
