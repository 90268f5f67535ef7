/*
 * Turns the argument list into one CommandLine in a single left-to-right pass. Plain switches set
 * a bool; the other flags are looked up in a table of handlers, each given the argument that
 * follows. Rules that span several flags are checked only after the pass, so the order of flags
 * doesn't matter to them. The first failure ends the parse with a message in the error string, and
 * the half-filled result is dropped. Arguments must not include the program's own path, which
 * would be taken for an unknown option.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/Time.h"

namespace pm {
namespace {

// True when both names lead to one file. The first test asks the file system, so links and
// different spellings match; with the error code passed in, a missing file gives false instead of
// an exception.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    // The recording may not exist yet; then the paths themselves tell.
    std::filesystem::path pa = std::filesystem::weakly_canonical(a, ec);
    // A path that can't be resolved counts as different.
    if (ec) return false;
    std::filesystem::path pb = std::filesystem::weakly_canonical(b, ec);
    return !ec && pa == pb;
}

// Accepts the text only if the number uses all of it: "12px" stops after two characters and fails,
// though out already holds 12. Leading spaces, a plus sign and values too large for T fail as
// well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// stod throws on text without a number or out of range; both become false here. The count of used
// characters rejects trailing text: "0.5s" uses 3 of 4.
bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

// The defaults and limits in this text are typed by hand, so change them together with the fields
// and constants of CommandLine.
std::string Usage() {
    return "usage: pebblemoor [options]\n"
           "  --data-dir DIR            save file and settings folder (default: the user's "
           "folder)\n"
           "  --assets DIR              packaged assets folder\n"
           "  --headless                no window, GPU or audio device; fixed frame step\n"
           "  --frames N                run N frames, then exit\n"
           "  --dt S                    seconds per headless frame, 0.001 to 1 (default 1/60)\n"
           "  --script FILE             replay a JSON list of timed input events\n"
           "  --screenshot F:PATH       write a PNG of frame F\n"
           "  --check-config PATH       validate a configuration file and exit\n"
           "  --dump-state PATH         write a JSON snapshot of the game when the run ends\n"
           "  --level INDEX[:DIFFICULTY] start in that level of the configured list\n"
           "  --window WxH              window size in pixels (default 1280x720)\n"
           "  --seed N                  fix the random source's seed\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  start the game's local clock there\n"
           "  --record FILE             write the run's input as a replayable script\n"
           "  --verify                  with --script: replay headless, exit 1 when the final\n"
           "                            state differs from the one the script recorded\n"
           "  --help                    show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    using Handler = std::function<bool(const std::string&)>;
    // Handlers write straight into cl and return false for a bad value. A repeated flag replaces
    // its earlier value, except that screenshots add up.
    const std::map<std::string, Handler> withValue = {
        {"--data-dir",
         [&](const std::string& v) {
             cl.dataDir = v;
             return !v.empty();
         }},
        {"--assets",
         [&](const std::string& v) {
             cl.assets = v;
             return !v.empty();
         }},
        {"--frames",
         [&](const std::string& v) {
             int n;
             // n is read only after a successful parse, which has set it. Zero frames is accepted.
             if (!ParseNumber(v, n) || n < 0) return false;
             cl.frames = n;
             return true;
         }},
        {"--dt",
         [&](const std::string& v) {
             // Both comparisons are false for "nan", which stod accepts, so it is refused here.
             return ParseDouble(v, cl.dt) && cl.dt >= CommandLine::MIN_DT &&
                    cl.dt <= CommandLine::MAX_DT;
         }},
        {"--script",
         [&](const std::string& v) {
             cl.script = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             // Splits at the first colon, so the path may hold more: "120:C:/a.png" gives frame
             // 120 and "C:/a.png". "120:" fails for want of a path.
             size_t colon = v.find(':');
             Screenshot s;
             if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), s.frame) ||
                 s.frame < 0 || colon + 1 >= v.size())
                 return false;
             s.path = v.substr(colon + 1);
             cl.screenshots.push_back(s);
             return true;
         }},
        {"--check-config",
         [&](const std::string& v) {
             cl.checkConfig = v;
             return !v.empty();
         }},
        {"--dump-state",
         [&](const std::string& v) {
             cl.dumpState = v;
             return !v.empty();
         }},
        {"--level",
         [&](const std::string& v) {
             LevelChoice c;
             size_t colon = v.find(':');
             // Without a colon, substr takes the whole text: "3" is index 3 with difficulty 0,
             // while "3:" fails on the empty difficulty.
             if (!ParseNumber(v.substr(0, colon), c.index) || c.index < 0) return false;
             if (colon != std::string::npos &&
                 (!ParseNumber(v.substr(colon + 1), c.difficulty) || c.difficulty < 0))
                 return false;
             cl.level = c;
             return true;
         }},
        {"--window",
         [&](const std::string& v) {
             size_t x = v.find('x');
             if (x == std::string::npos) return false;
             return ParseNumber(v.substr(0, x), cl.width) &&
                    ParseNumber(v.substr(x + 1), cl.height) && cl.width > 0 && cl.height > 0 &&
                    cl.width <= 16384 && cl.height <= 16384;
         }},
        {"--seed",
         [&](const std::string& v) {
             // Unsigned, so "-1" and anything above 4294967295 are refused.
             uint32_t s;
             if (!ParseNumber(v, s)) return false;
             cl.seed = s;
             return true;
         }},
        {"--record",
         [&](const std::string& v) {
             cl.record = v;
             return !v.empty();
         }},
        {"--clock",
         [&](const std::string& v) {
             cl.clockTicks = Time::ParseDateTime(v);
             return cl.clockTicks.has_value();
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--verify") {
            cl.verify = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a later bad option still fails the whole line.
            cl.help = true;
        } else if (auto it = withValue.find(flag); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken as the value even if it starts with dashes, and the loop
            // then skips it.
            const std::string& value = args[++i];
            if (!it->second(value)) {
                error = "bad value for " + flag + ": \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    if (cl.verify && !cl.script) {
        error = "--verify needs --script FILE (a recorded script)";
        return std::nullopt;
    }
    if (cl.record && cl.script && SameFile(*cl.record, *cl.script)) {
        // The recording starts its file afresh: the script it replays would be lost.
        error = "--record " + *cl.record + " is the --script being replayed; record elsewhere";
        return std::nullopt;
    }
    return cl;
}

}  // namespace pm
