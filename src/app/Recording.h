// --record and --verify: what a recorded script carries besides its input (the run's seed,
// clock, window, frame step, level, configuration hash and game version in its header; the
// frame count, the final state and its hash at its end) and how a replay is checked.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace pm {

class Recording {
public:
    static constexpr const char* GAME_VERSION = "1.0.0";

    // A recorded run must repeat: without --seed or --clock it fixes both from the real clock.
    static void FixRandomness(CommandLine& cl);
    // The header of a run about to start, `width` x `height` being the screen it plays on.
    static nlohmann::json Header(const CommandLine& cl, int width, int height,
                                 const std::string& configHash);
    // The closing part: frames run, the state and its hash.
    static nlohmann::json Final(int framesRun, const nlohmann::json& state);

    // What a recorded script says of the run it came from.
    struct Recorded {
        std::string finalText;  // the final part, empty when there is none
        // A recording whose run did not end cleanly (it crashed or was killed): it holds its
        // header and input but no final part.
        bool cut = false;
        int64_t lastFrame = -1;  // the frame of its last event
    };

    // Reads the header and final part of `cl.script` (a recorded script) into `cl`: what the
    // command line leaves open comes from the header, the frame count from the final part
    // (a cut recording runs to the frame after its last input). Returns a problem, or an
    // empty string (also for a script that was never recorded).
    static std::string ApplyScriptHeader(CommandLine& cl, Recorded& recorded,
                                         const std::string& configHash);

    // Compares the replayed state with the recorded final part; returns 0 when they agree,
    // otherwise prints the first differing field (or why there is nothing to compare with)
    // and returns 1.
    static int Verify(const Recorded& recorded, const nlohmann::json& state);

    static std::string ConfigHash(const std::string& configText);
};

}  // namespace pm
