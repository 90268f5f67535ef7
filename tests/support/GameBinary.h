// Runs the built game headless from a test, as a tool outside the suite would, and reads back
// what it wrote (with the helpers of Files.h).
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/Files.h"

namespace pm::test {

struct HeadlessRun {
    std::string level;  // "--level" value; empty starts as a player would
    int64_t seed = 1;
    std::string clock;
    int width = 1280, height = 720;
    int64_t frames = 1;
    std::filesystem::path dataDir, script, dump, output;
};

// The binary's exit status, or -1 when it did not exit normally; its stdout and stderr go to
// `run.output`.
inline int RunHeadlessGame(const HeadlessRun& run) {
    std::ostringstream cmd;
    cmd << "'" << PEBBLEMOOR_BINARY << "' --headless";
    if (!run.level.empty()) cmd << " --level " << run.level;
    cmd << " --seed " << run.seed << " --clock " << run.clock << " --window " << run.width << "x"
        << run.height << " --frames " << run.frames << " --assets '" << PEBBLEMOOR_ASSETS
        << "' --data-dir '" << run.dataDir.string() << "' --script '" << run.script.string()
        << "' --dump-state '" << run.dump.string() << "' >'" << run.output.string() << "' 2>&1";
    const int status = std::system(cmd.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pm::test
