/*
 * Carries the conditions of a run into a recording and back out of it. FixRandomness settles the
 * clock and seed and has to come before Header, which writes null for an option still unset. On a
 * replay ApplyScriptHeader merges the script's header and final part into the CommandLine and
 * fills a Recorded, which Verify later compares with the state the replay reached. A malformed
 * header value comes back as a message, while a changed configuration or game version only prints
 * a warning to stderr.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/StateHash.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptPlayer.h"

namespace pm {

using Json = nlohmann::json;

void Recording::FixRandomness(CommandLine& cl) {
    // One reading serves both, but each is filled only when unset: with a clock given and no seed,
    // the seed still comes from the real time and not from the given clock.
    int64_t now = Time::LocalNowTicks();
    if (!cl.clockTicks) cl.clockTicks = now;
    if (!cl.seed) cl.seed = static_cast<uint32_t>(now / Time::TICKS_PER_SECOND);
}

Json Recording::Header(const CommandLine& cl, int width, int height,
                       const std::string& configHash) {
    Json h;
    h["version"] = GAME_VERSION;
    h["configHash"] = configHash;
    // ApplyScriptHeader skips a null seed, clock or level as it would a missing key, so the
    // replaying command line keeps its own choice.
    h["seed"] = cl.seed ? Json(*cl.seed) : Json();
    h["clock"] = cl.clockTicks ? Json(*cl.clockTicks) : Json();
    h["window"] = {width, height};
    h["dt"] = cl.dt;
    h["level"] = cl.level ? Json::array({cl.level->index, cl.level->difficulty}) : Json();
    return h;
}

// Hash and state are both kept: Verify decides by the hash alone and needs the state only to name
// the field that differs.
Json Recording::Final(int framesRun, const Json& state) {
    return {{"frames", framesRun}, {"hash", StateHash::Of(state)}, {"state", state}};
}

// The text is hashed as a JSON string, with its quotes and escapes, so the result is not the
// FNV-1a of the raw file.
std::string Recording::ConfigHash(const std::string& configText) {
    // The file's bytes: any edit at all shows, which is what a designer wants to know.
    return StateHash::Of(Json(configText));
}

// Needs `cl.script` to be set. A seed, clock, level or frame count given on the command line wins
// over the recording, but the window and the frame step are overwritten by the header. The checks
// run one after another, so a returned problem can leave `cl` partly filled.
std::string Recording::ApplyScriptHeader(CommandLine& cl, Recorded& recorded,
                                         const std::string& configHash) {
    ScriptPlayer::RecordParts parts;
    std::string problem = ScriptPlayer::ReadRecordParts(*cl.script, parts);
    if (!problem.empty()) return problem;
    // Filled ahead of the header checks, so Verify gets the final part and the cut flag even from
    // a script without a header.
    recorded = {parts.final, parts.cut, parts.lastFrame};
    const std::string& finalText = parts.final;
    if (parts.header.empty()) return "";
    Json h = Json::parse(parts.header);
    auto bad = [&](const char* key) {
        return *cl.script + ": header \"" + key + "\" is not what a recording writes";
    };
    if (h.contains("seed") && !h["seed"].is_null()) {
        if (!h["seed"].is_number_unsigned()) return bad("seed");
        if (!cl.seed) cl.seed = h["seed"].get<uint32_t>();
    }
    if (h.contains("clock") && !h["clock"].is_null()) {
        if (!h["clock"].is_number_integer()) return bad("clock");
        if (!cl.clockTicks) cl.clockTicks = h["clock"].get<int64_t>();
    }
    if (h.contains("window")) {
        const Json& w = h["window"];
        if (!w.is_array() || w.size() != 2 || !w[0].is_number_unsigned() ||
            !w[1].is_number_unsigned() || w[0].get<int>() < 1 || w[1].get<int>() < 1 ||
            w[0].get<int>() > 16384 || w[1].get<int>() > 16384)
            return bad("window");
        // The touches are in that screen's pixels.
        cl.width = w[0].get<int>();
        cl.height = w[1].get<int>();
    }
    if (h.contains("dt")) {
        if (!h["dt"].is_number()) return bad("dt");
        double dt = h["dt"].get<double>();
        if (!(dt >= CommandLine::MIN_DT && dt <= CommandLine::MAX_DT)) return bad("dt");
        cl.dt = dt;
    }
    if (h.contains("level") && !h["level"].is_null()) {
        const Json& l = h["level"];
        if (!l.is_array() || l.size() != 2 || !l[0].is_number_unsigned() ||
            !l[1].is_number_unsigned())
            return bad("level");
        if (!cl.level) cl.level = LevelChoice{l[0].get<int>(), l[1].get<int>()};
    }
    if (!cl.frames && !finalText.empty()) {
        Json f = Json::parse(finalText);
        if (f.contains("frames") && f["frames"].is_number_unsigned())
            cl.frames = f["frames"].get<int>();
    }
    // For a cut recording the count is one more than the last event's frame: an event on frame 299
    // gives 300 frames. The sum is capped at INT32_MAX before it is narrowed to int.
    if (parts.cut) {
        // The run's end is unknown; its input ends here, so that much of it replays.
        const int upTo = static_cast<int>(std::min<int64_t>(parts.lastFrame + 1, INT32_MAX));
        if (!cl.frames) cl.frames = upTo;
        std::fprintf(stderr,
                     "pebblemoor: %s ends without its final part: the recorded run did not end "
                     "cleanly (it crashed or was killed); replaying its input, %d frames%s\n",
                     cl.script->c_str(), *cl.frames,
                     *cl.frames == upTo ? " (to the frame after its last event)" : "");
    }
    if (!configHash.empty() && h.contains("configHash") && h["configHash"].is_string() &&
        h["configHash"].get<std::string>() != configHash)
        std::fprintf(stderr,
                     "pebblemoor: %s was recorded with another configuration; the replay may "
                     "differ\n",
                     cl.script->c_str());
    if (h.contains("version") && h["version"].is_string() &&
        h["version"].get<std::string>() != GAME_VERSION)
        std::fprintf(stderr, "pebblemoor: %s was recorded by version %s, this is %s\n",
                     cl.script->c_str(), h["version"].get<std::string>().c_str(), GAME_VERSION);
    return "";
}

int Recording::Verify(const Recorded& recorded, const Json& state) {
    const std::string& finalText = recorded.finalText;
    // Tested ahead of the empty text, since a cut recording has no final part either and would get
    // the less exact message below.
    if (recorded.cut) {
        std::fprintf(stderr,
                     "pebblemoor: --verify: the recording has no final state to compare with: "
                     "its run did not end cleanly, so only the replay itself can be checked\n");
        return 1;
    }
    if (finalText.empty()) {
        std::fprintf(stderr,
                     "pebblemoor: --verify: the script holds no final state (record one with "
                     "--record)\n");
        return 1;
    }
    Json f = Json::parse(finalText);
    if (!f.contains("hash") || !f["hash"].is_string()) {
        std::fprintf(stderr, "pebblemoor: --verify: the script's final part has no hash\n");
        return 1;
    }
    std::string replayed = StateHash::Of(state);
    if (replayed == f["hash"].get<std::string>()) {
        std::printf("verify: the replay reached the recorded state (hash %s)\n", replayed.c_str());
        return 0;
    }
    std::string where = f.contains("state") ? StateHash::FirstDifference(f["state"], state) : "";
    if (where.empty()) where = "(the recorded state is not in the script to compare)";
    std::fprintf(stderr, "pebblemoor: --verify: the final state differs at %s\n", where.c_str());
    return 1;
}

}  // namespace pm
