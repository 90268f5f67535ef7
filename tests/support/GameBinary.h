// Runs the built game headless from a test, as a tool outside the suite would, and reads back
// what it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace pm::test
