/*
 * Turns script text into a checked list of events in frame order and replays it against the scene.
 * LoadText passes the text through ReadDocument and ParseEvent, and replaces the loaded script
 * only when no problem was found. During a run, WindowPhase, FeedInput and InputPhase each call
 * Drain with their own cursor over the same list, and each takes only the events of its own Stage.
 * Events must therefore stay sorted by frame, and the phases have to be run on every frame,
 * because an event whose frame has passed is skipped with a warning.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/FileSystem.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"

namespace pm {
namespace {

using Json = nlohmann::json;
using Kind = ScriptEvent::Kind;

// Enough to fix a file in one go without burying the first message.
constexpr size_t MAX_PROBLEMS = 20;

// Exactly one of these must appear in an event. A key added here also needs a branch in
// ParseEvent, or a string value for it would fall through to ParseButton and be read as a click.
const char* const KIND_KEYS[] = {"touch", "press",  "release", "click", "advert", "key",
                                 "wheel", "resize", "focus",   "pad",   "axis"};

// The JSON library keeps signed and unsigned integers apart, so both are accepted here. A number
// written as 3.0 is a float and is refused, as is -1.
bool IsCount(const Json& v) {
    return v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
}

// A count no larger than `max`, read without wrapping whatever the JSON number's width.
bool CountAtMost(const Json& v, int64_t max) {
    // Compared as unsigned because 18446744073709551615 read as int64_t would become -1 and pass
    // as small. This needs `max` to be zero or more.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(max);
    return IsCount(v) && v.get<int64_t>() <= max;
}

std::string Quote(const std::string& s) {
    return JsonQuote(s);
}

// {"wheel": [x, y]}: the wheel's turn in notches, y away from the player.
std::string ParseWheel(const Json& v, ScriptEvent& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return "\"wheel\" must be [x, y], the turn in notches";
    for (const Json& n : v) {
        double d = n.get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too. The check is made on the double, before the value is narrowed to float.
        if (!(d >= -ScriptPlayer::MAX_COORDINATE && d <= ScriptPlayer::MAX_COORDINATE))
            return "\"wheel\" " + JsonExcerpt(n) + " is out of range";
    }
    out.kind = Kind::WHEEL;
    out.position = {v[0].get<float>(), v[1].get<float>()};
    return "";
}

// {"resize": [width, height]}: the screen's new size in pixels.
std::string ParseResize(const Json& v, ScriptEvent& out) {
    // The order matters: CountAtMost establishes that each side is an integer in range before get
    // reads it, as get throws on a value of the wrong type. A side of 16384 passes, while 0 is a
    // valid count but fails the test against 1.
    if (!v.is_array() || v.size() != 2 || !CountAtMost(v[0], ScriptPlayer::MAX_SCREEN_SIDE) ||
        !CountAtMost(v[1], ScriptPlayer::MAX_SCREEN_SIDE) || v[0].get<int64_t>() < 1 ||
        v[1].get<int64_t>() < 1)
        return "\"resize\" must be [width, height], whole pixels from 1 to " +
               std::to_string(ScriptPlayer::MAX_SCREEN_SIDE);
    out.kind = Kind::RESIZE;
    out.width = v[0].get<int>();
    out.height = v[1].get<int>();
    return "";
}

// The keys of an event: each known, and exactly one naming its kind (in `kindKey`).
std::string CheckKeys(const Json& j, const char*& kindKey) {
    // Stays null when no kind is found, which is not a problem at this point; ParseEvent reports
    // it after the frame has been checked. When set, it points into KIND_KEYS and so outlives the
    // JSON.
    kindKey = nullptr;
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        // These companion keys pass for every kind here; AllowOnly later refuses the ones that do
        // not fit the kind.
        bool known = key == "frame" || key == "finger" || key == "x" || key == "y" ||
                     key == "name" || key == "button" || key == "value";
        for (const char* k : KIND_KEYS) {
            if (key != k) continue;
            if (kindKey) return "has both " + Quote(kindKey) + " and " + Quote(k);
            kindKey = k;
            known = true;
        }
        if (!known) return "unknown key " + Quote(key);
    }
    return "";
}

std::string ParseFrame(const Json& j, ScriptEvent& out) {
    if (!j.contains("frame")) return "missing \"frame\"";
    // Tested apart from the upper limit so that -1 or 2.5 gets a message about its form, and
    // 10000001 one about the limit.
    if (!IsCount(j["frame"])) return "\"frame\" must be a whole number from 0";
    if (!CountAtMost(j["frame"], ScriptPlayer::MAX_FRAME))
        return "\"frame\" " + JsonExcerpt(j["frame"]) +
               " is beyond the last frame a script may reach (" +
               std::to_string(ScriptPlayer::MAX_FRAME) + ")";
    out.frame = j["frame"].get<int64_t>();
    return "";
}

// Keys other than "frame", the kind and `keys` do not belong to an event of that kind.
std::string AllowOnly(const Json& j, const std::string& kind,
                      std::initializer_list<const char*> keys) {
    // Narrows what CheckKeys let through: {"frame": 5, "click": "Play", "x": 3} has only known
    // keys, yet "x" is refused here because a click takes no position.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        bool ok = key == "frame" || key == kind;
        for (const char* k : keys) ok = ok || key == k;
        if (!ok) return Quote(key) + " does not belong to a " + Quote(kind) + " event";
    }
    return "";
}

std::string ParseFocus(const Json& j, const std::string& v, ScriptEvent& out) {
    if (v != "lost" && v != "gained")
        return "\"focus\" must be \"lost\" or \"gained\", not " + Quote(v);
    if (std::string p = AllowOnly(j, "focus", {}); !p.empty()) return p;
    out.kind = Kind::FOCUS;
    out.away = v == "lost";
    return "";
}

// `out` may be partly filled when a problem is returned, as the action is stored before the other
// keys are checked. Parse drops the event in that case.
std::string ParseTouch(const Json& j, const std::string& v, ScriptEvent& out) {
    bool known = false;
    for (TouchAction a : TOUCH_ACTIONS)
        if (v == TouchActionName(a)) {
            out.touch = a;
            known = true;
        }
    if (!known) return "\"touch\" must be \"down\", \"move\" or \"up\", not " + Quote(v);
    if (std::string p = AllowOnly(j, "touch", {"finger", "x", "y"}); !p.empty()) return p;
    if (!j.contains("finger")) return "missing \"finger\"";
    if (!CountAtMost(j["finger"], 1000)) return "\"finger\" must be a whole number from 0";
    // Both axes are checked for presence and type before `position` is read below, since indexing
    // a const JSON object with a missing key is undefined.
    for (const char* axis : {"x", "y"}) {
        if (!j.contains(axis)) return "missing " + Quote(axis);
        if (!j[axis].is_number()) return Quote(axis) + " must be a number";
        double d = j[axis].get<double>();
        if (!(d >= -ScriptPlayer::MAX_COORDINATE && d <= ScriptPlayer::MAX_COORDINATE))
            return Quote(axis) + " " + JsonExcerpt(j[axis]) + " is out of range (at most " +
                   std::to_string(static_cast<int>(ScriptPlayer::MAX_COORDINATE)) +
                   " pixels either way)";
    }
    out.kind = Kind::TOUCH;
    out.finger = j["finger"].get<int>();
    out.position = {j["x"].get<float>(), j["y"].get<float>()};
    return "";
}

std::string ParseAdvert(const Json& j, const std::string& v, ScriptEvent& out) {
    if (v != "finished" && v != "skipped" && v != "failed")
        return "\"advert\" must be \"finished\", \"skipped\" or \"failed\", not " + Quote(v);
    if (std::string p = AllowOnly(j, "advert", {}); !p.empty()) return p;
    out.kind = Kind::ADVERT;
    // The answer travels in `name`, which InputPhase hands to onAdvert unchanged.
    out.name = v;
    return "";
}

std::string ParseKey(const Json& j, const std::string& v, ScriptEvent& out,
                     const ScriptPlayer::KeyNameCheck& isKeyName) {
    if (v != "down" && v != "up") return "\"key\" must be \"down\" or \"up\", not " + Quote(v);
    if (std::string p = AllowOnly(j, "key", {"name"}); !p.empty()) return p;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return "a key event needs a \"name\" (an SDL key name such as \"Left\")";
    // The check is called only when set, because calling an empty std::function throws.
    if (isKeyName && !isKeyName(j["name"].get<std::string>()))
        return "no key is named " + Quote(j["name"].get<std::string>()) +
               " (key names are SDL's, such as \"Left\", \"A\" or \"Escape\")";
    out.kind = Kind::KEY;
    out.down = v == "down";
    out.name = j["name"].get<std::string>();
    return "";
}

// {"pad": "down"|"up", "button": NAME}: a game controller's button, by SDL's name.
std::string ParsePad(const Json& j, const std::string& v, ScriptEvent& out) {
    if (v != "down" && v != "up") return "\"pad\" must be \"down\" or \"up\", not " + Quote(v);
    if (std::string p = AllowOnly(j, "pad", {"button"}); !p.empty()) return p;
    if (!j.contains("button") || !j["button"].is_string())
        return "a pad event needs a \"button\" (one of " + Gamepad::ButtonList() + ")";
    const std::string button = j["button"].get<std::string>();
    // Unlike key names, button names need no check from outside: Gamepad holds the list, and the
    // same list is quoted in the message.
    if (!Gamepad::IsButton(button))
        return "no pad button is named " + Quote(button) + " (one of " + Gamepad::ButtonList() +
               ")";
    out.kind = Kind::PAD;
    out.down = v == "down";
    out.name = button;
    return "";
}

// {"axis": NAME, "value": V}: a stick or trigger moved to V, from -1 to 1.
std::string ParseAxis(const Json& j, const std::string& v, ScriptEvent& out) {
    // Here the kind's own value is the axis name, and the position comes separately in "value".
    if (!Gamepad::IsAxis(v))
        return "no pad axis is named " + Quote(v) + " (one of " + Gamepad::AxisList() + ")";
    if (std::string p = AllowOnly(j, "axis", {"value"}); !p.empty()) return p;
    if (!j.contains("value") || !j["value"].is_number())
        return "an axis event needs a number \"value\" from -1 to 1";
    const double value = j["value"].get<double>();
    // Both ends are included, and whole numbers count as well, so 1 and -1 are valid.
    if (!(value >= -1 && value <= 1))
        return "\"value\" " + JsonExcerpt(j["value"]) + " is out of range (-1 to 1)";
    out.kind = Kind::AXIS;
    out.name = v;
    out.value = static_cast<float>(value);
    return "";
}

// press, release, click: the name of a UI element.
std::string ParseButton(const Json& j, const std::string& kind, const std::string& v,
                        ScriptEvent& out) {
    // Only the presence of a name is checked, because parsing has no scene to look in. A name that
    // matches nothing shows up during replay, through Fail.
    if (v.empty()) return Quote(kind) + " needs the name of a UI element";
    if (std::string p = AllowOnly(j, kind, {}); !p.empty()) return p;
    out.kind = kind == "press" ? Kind::PRESS : kind == "release" ? Kind::RELEASE : Kind::CLICK;
    out.name = v;
    return "";
}

// Checks one event; returns the problem, or an empty string with `out` filled.
std::string ParseEvent(const Json& j, ScriptEvent& out,
                       const ScriptPlayer::KeyNameCheck& isKeyName) {
    if (!j.is_object()) return "expected an object, found " + std::string(j.type_name());
    const char* kindKey = nullptr;
    // Keys come first so that a misspelt key is reported as unknown, not as something missing.
    // Only the first problem of an event is returned.
    if (std::string keys = CheckKeys(j, kindKey); !keys.empty()) return keys;
    if (std::string frame = ParseFrame(j, out); !frame.empty()) return frame;
    if (!kindKey)
        return "needs one of \"touch\", \"press\", \"release\", \"click\", \"advert\", "
               "\"key\", \"wheel\", \"resize\", \"focus\", \"pad\", \"axis\"";
    const std::string kind = kindKey;
    // The lookup cannot miss, because kindKey was matched against a key of this very object.
    const Json& value = j[kind];
    // These two kinds carry arrays, so they are handled before the string check. Their parsers see
    // only the value, which is why AllowOnly is called here.
    if (kind == "wheel" || kind == "resize") {
        if (std::string p = AllowOnly(j, kind, {}); !p.empty()) return p;
        return kind == "wheel" ? ParseWheel(value, out) : ParseResize(value, out);
    }
    if (!value.is_string()) return Quote(kind) + " must be a string";
    const std::string v = value.get<std::string>();
    if (kind == "focus") return ParseFocus(j, v, out);
    if (kind == "touch") return ParseTouch(j, v, out);
    if (kind == "advert") return ParseAdvert(j, v, out);
    if (kind == "key") return ParseKey(j, v, out, isKeyName);
    if (kind == "pad") return ParsePad(j, v, out);
    if (kind == "axis") return ParseAxis(j, v, out);
    return ParseButton(j, kind, v, out);
}

// There is no default case, so a compiler can warn when a new kind is left out; the final return
// covers values outside the enum.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::TOUCH:
            return "touch";
        case Kind::PRESS:
            return "press";
        case Kind::RELEASE:
            return "release";
        case Kind::CLICK:
            return "click";
        case Kind::ADVERT:
            return "advert";
        case Kind::KEY:
            return "key";
        case Kind::WHEEL:
            return "wheel";
        case Kind::RESIZE:
            return "resize";
        case Kind::FOCUS:
            return "focus";
        case Kind::PAD:
            return "pad";
        case Kind::AXIS:
            return "axis";
    }
    return "?";
}

// {"header": {...}} or {"final": {...}}: the parts a recording adds around its events.
const char* RecordPart(const Json& j) {
    // The size test keeps real events out: an object with "header" and "frame" together is not a
    // part, and ParseEvent then refuses "header" as an unknown key.
    if (!j.is_object() || j.size() != 1) return nullptr;
    for (const char* key : {"header", "final"})
        if (j.contains(key)) return key;
    return nullptr;
}

// A recording is written as the run goes: "[", the header, then ",\n" and one event a line,
// and only a clean end adds the final part and "]". A crash leaves it open, perhaps with half
// a line; this reads what was written completely. A text that is not a recording (or is
// broken elsewhere) keeps its parse error.
std::optional<JsonError> ReadDocument(const std::string& text, Json& doc, bool& cut) {
    cut = false;
    std::optional<JsonError> error = ParseJson(text, doc);
    // The rfind from position 0 is a prefix test for the exact opening that InputRecorder::Open
    // writes. Other text gets its parse error back without any attempt at repair.
    if (!error || text.rfind("[\n{\"header\":", 0) != 0) return error;
    size_t end = text.size();
    // The whole text first, then without its last line, which a crash may have cut.
    for (int attempt = 0; attempt < 2 && end > 0; ++attempt) {
        // For a text ending in {"frame":1,"click":"A"},\n{"fra the first attempt fails on the half
        // line. The second ends at the newline before it, strips the comma, adds the bracket and
        // keeps the click.
        std::string head = text.substr(0, end);
        // JSON allows no comma before the closing bracket, so a trailing one has to go. The cast
        // is needed because isspace is undefined for negative char values.
        while (!head.empty() &&
               (std::isspace(static_cast<unsigned char>(head.back())) || head.back() == ','))
            head.pop_back();
        Json repaired;
        if (!ParseJson(head + "\n]", repaired) && repaired.is_array()) {
            doc = std::move(repaired);
            cut = true;
            return std::nullopt;
        }
        // Moves the end back to the last newline before it, which drops one line. The loop's test
        // that end is above zero keeps end - 1 from wrapping.
        end = text.rfind('\n', end - 1);
        if (end == std::string::npos) break;
    }
    return error;
}

// The whole script file, or why it cannot be read (a folder, a pipe, too large).
std::string ReadScriptFile(const std::string& path, std::string& text) {
    if (std::error_code ec = FileSystem::ReadUserFile(path, text))
        return path + ": cannot read the script file: " +
               FileSystem::ReadFailure(ec, FileSystem::DEFAULT_READ_LIMIT);
    return "";
}

}  // namespace

ScriptPlayer::ScriptPlayer(Scene& scene)
    : scene_(scene), eventSystem_(scene.Module<EventSystem>()), input_(scene.Module<Input>()) {
    // Input calls this back to collect the script's events, so the player must stay alive for as
    // long as that source can be called.
    input_.AddEventSource([this](Input& input) { FeedInput(input); });
}

std::string ScriptPlayer::Parse(const std::string& text, const std::string& source,
                                std::vector<ScriptEvent>& out, const KeyNameCheck& isKeyName,
                                bool* cut) {
    // `out` is written only when every event passed, whereas `cut` is set as soon as the document
    // could be read, even if its events are then refused.
    Json doc;
    bool wasCut = false;
    if (auto error = ReadDocument(text, doc, wasCut)) return source + ": " + error->ToString();
    if (cut) *cut = wasCut;
    if (!doc.is_array())
        return source + ": a script is a JSON array of events, found " + doc.type_name();
    std::vector<ScriptEvent> events;
    std::vector<std::string> problems;
    for (size_t i = 0; i < doc.size(); ++i) {
        ScriptEvent e;
        // The index counts every array element, the header included, so the first event of a
        // recording has index 1.
        e.index = static_cast<int>(i);
        if (const char* part = RecordPart(doc[i])) {
            if (!doc[i][part].is_object())
                problems.push_back(source + ": event " + std::to_string(i) + ": " + Quote(part) +
                                   " must be an object");
            continue;
        }
        std::string problem = ParseEvent(doc[i], e, isKeyName);
        // Events out of frame order would be applied late or never (a finger left held).
        if (problem.empty() && !events.empty() && e.frame < events.back().frame)
            problem = "frame " + std::to_string(e.frame) + " comes after frame " +
                      std::to_string(events.back().frame) + " of event " +
                      std::to_string(events.back().index) + "; events must be in frame order";
        if (problem.empty())
            events.push_back(std::move(e));
        else
            problems.push_back(source + ": event " + std::to_string(i) + ": " + problem);
    }
    if (!problems.empty()) {
        std::string joined;
        // With 23 problems, the first 20 are listed and a last line says that 3 more follow.
        for (size_t i = 0; i < problems.size() && i < MAX_PROBLEMS; ++i)
            joined += (i ? "\n" : "") + problems[i];
        if (problems.size() > MAX_PROBLEMS)
            joined += "\n" + source + ": ... and " +
                      std::to_string(problems.size() - MAX_PROBLEMS) + " more problems";
        return joined;
    }
    out = std::move(events);
    return "";
}

// Does not validate events, so a file that Load would refuse can still give its parts. A document
// that is not an array yields empty parts and no problem.
std::string ScriptPlayer::ReadRecordParts(const std::string& path, RecordParts& parts) {
    std::string text;
    if (std::string problem = ReadScriptFile(path, text); !problem.empty()) return problem;
    Json doc;
    parts = {};
    if (auto error = ReadDocument(text, doc, parts.cut)) return path + ": " + error->ToString();
    if (!doc.is_array()) return "";
    for (const Json& j : doc) {
        const char* part = RecordPart(j);
        if (!part) {
            // Takes the largest frame, not the last one, because the order has not been checked
            // here. An object counts once its "frame" is valid, whatever else it holds.
            if (j.is_object() && j.contains("frame") && CountAtMost(j["frame"], MAX_FRAME))
                parts.lastFrame = std::max(parts.lastFrame, j["frame"].get<int64_t>());
            continue;
        }
        // A part of the wrong type is treated as absent. One that is present dumps to at least {},
        // so an empty string can stand for absence.
        if (!j[part].is_object()) continue;
        (std::string(part) == "header" ? parts.header : parts.final) = j[part].dump();
    }
    // Only a recording can be cut short; a plain script simply has no final part.
    parts.cut = parts.cut || (!parts.header.empty() && parts.final.empty());
    return "";
}

std::string ScriptPlayer::Load(const std::string& path) {
    std::string text;
    if (std::string problem = ReadScriptFile(path, text); !problem.empty()) return problem;
    return LoadText(text, path);
}

std::string ScriptPlayer::LoadText(const std::string& text, const std::string& source) {
    std::vector<ScriptEvent> events;
    bool cut = false;
    std::string error = Parse(text, source, events, keyNameCheck, &cut);
    // Returning before any member is touched leaves the previously loaded script and its progress
    // in place.
    if (!error.empty()) return error;
    source_ = source;
    events_ = std::move(events);
    header_.clear();
    final_.clear();
    Json doc;
    bool ignored = false;
    // Parse keeps only the events, so the text is read a second time for the header and final
    // parts. It already parsed once, and the cut flag from that first read is the one used.
    if (!ReadDocument(text, doc, ignored) && doc.is_array())
        for (const Json& j : doc)
            if (const char* part = RecordPart(j))
                (std::string(part) == "header" ? header_ : final_) = j[part].dump();
    cut_ = cut || (!header_.empty() && final_.empty());
    // Replay starts again from the first event. nextPointerId_ is not reset, so pointer ids from
    // an earlier script are not handed out again.
    nextWindow_ = nextInput_ = nextOther_ = 0;
    heldPointers_.clear();
    errors_.clear();
    return "";
}

// Each cursor steps over the events of other stages too, so all three reach the end of the list.
// An empty script is finished at once.
bool ScriptPlayer::finished() const {
    return nextWindow_ >= events_.size() && nextInput_ >= events_.size() &&
           nextOther_ >= events_.size();
}

// Presses, releases, clicks and adverts take the default. A new kind without a case would land
// there as well, and InputPhase would treat it as a pointer action.
ScriptPlayer::Stage ScriptPlayer::StageOf(Kind kind) {
    switch (kind) {
        case Kind::RESIZE:
        case Kind::FOCUS:
            return Stage::WINDOW;
        case Kind::TOUCH:
        case Kind::KEY:
        case Kind::WHEEL:
        case Kind::PAD:
        case Kind::AXIS:
            return Stage::INPUT;
        default:
            return Stage::AFTER_INPUT;
    }
}

// Handles the events up to `now` and leaves later ones for another call: with frames 3, 3, 5 and
// now at 3, the cursor stops at the third. File order holds within a stage, but not between stages
// that share a frame.
template <class Apply>
void ScriptPlayer::Drain(size_t& cursor, Stage stage, int64_t now, const Apply& apply) {
    while (cursor < events_.size() && events_[cursor].frame <= now) {
        // The cursor moves on before the event is applied, so each event is taken once. `e` refers
        // into events_, so nothing called from `apply` may load another script.
        const ScriptEvent& e = events_[cursor++];
        // Tested before lateness so that a late event is warned about once, by its own stage, and
        // not by all three cursors.
        if (StageOf(e.kind) != stage) continue;
        if (e.frame < now) {
            Log::Warning(source_ + ": event " + std::to_string(e.index) + " for frame " +
                         std::to_string(e.frame) + " came after that frame; skipped");
            continue;
        }
        apply(e);
    }
}

void ScriptPlayer::WindowPhase() {
    // Between frames: the frame about to run is the next one.
    WindowEvents& window = scene_.Module<WindowEvents>();
    // The count has not advanced yet: when it stands at 4, the events for frame 5 are due.
    Drain(nextWindow_, Stage::WINDOW, Time::frameCount() + 1, [&](const ScriptEvent& e) {
        if (e.kind == Kind::RESIZE)
            window.RequestResize(e.width, e.height);
        else
            window.SetAway(e.away);
    });
}

// Runs when Input asks its sources for events. The last branch is for keys, so a new kind in the
// INPUT stage needs a branch of its own or it would be queued as a key.
void ScriptPlayer::FeedInput(Input& input) {
    Drain(nextInput_, Stage::INPUT, Time::frameCount(), [&](const ScriptEvent& e) {
        if (e.kind == Kind::TOUCH)
            input.QueueTouchTopLeft(e.finger, e.touch, e.position.x, e.position.y);
        else if (e.kind == Kind::WHEEL)
            input.QueueScroll(e.position);
        else if (e.kind == Kind::PAD)
            input.QueuePadButton(e.name, e.down);
        else if (e.kind == Kind::AXIS)
            input.QueuePadAxis(e.name, e.value);
        else
            input.QueueKey(e.name, e.down);
    });
}

void ScriptPlayer::InputPhase() {
    Drain(nextOther_, Stage::AFTER_INPUT, Time::frameCount(), [&](const ScriptEvent& e) {
        // Called before the event takes effect, so a recorder also notes actions that then miss
        // their target or find no advert listener.
        if (onApplied) onApplied(e);
        if (e.kind != Kind::ADVERT) return ApplyPointer(e);
        if (onAdvert)
            onAdvert(e.name);
        else
            Log::Warning(source_ + ": event " + std::to_string(e.index) + ": advert " + e.name +
                         " but no advert is listening");
    });
}

// For problems that should fail the run: the message is kept in errors_ as well as logged. Cases
// that only merit a warning go straight to the log.
void ScriptPlayer::Fail(const ScriptEvent& e, const std::string& problem) {
    std::string message = source_ + ": event " + std::to_string(e.index) + " (frame " +
                          std::to_string(e.frame) + "): " + problem;
    Log::Error(message);
    errors_.push_back(message);
}

// Handles press, release and click. The named element supplies only the point to tap; which button
// reacts is decided by the event system at that point.
void ScriptPlayer::ApplyPointer(const ScriptEvent& e) {
    SceneObject* target = scene_.Module<UIRegistry>().Find(e.name);
    if (!target) return Fail(e, "no UI element is named " + Quote(e.name));
    const RectTransform* rect = target->GetComponent<RectTransform>();
    if (!rect) return Fail(e, Quote(e.name) + " is not laid out on a canvas");
    // Layout is brought up to date first, so that the centre reflects changes made since it was
    // last computed.
    UI::UpdateLayout(scene_);
    glm::vec2 centre = rect->screenCenter();

    Ref<Button> pressed;
    if (e.kind == Kind::RELEASE) {
        // A release must use the pointer id that its press was given, which is looked up by
        // element name. The centre is the current one, so an element that moved while held is
        // released at its new place.
        auto held = heldPointers_.find(e.name);
        if (held == heldPointers_.end()) {
            Log::Warning(source_ + ": event " + std::to_string(e.index) + ": release of " +
                         Quote(e.name) + " that was not pressed");
            return;
        }
        eventSystem_.PointerUp(held->second, centre);
        heldPointers_.erase(held);
        return;
    }
    // Each press or click gets a new id, so several elements can be held at once without sharing a
    // pointer.
    int id = nextPointerId_++;
    // A locked button answers the tap in its own way; it still counts as reached.
    Ref<Button> locked(eventSystem_.LockedButtonAt(centre));
    // The locked button was looked up before this call, so it is the one the tap found. It serves
    // only the report below and is not pressed.
    pressed = eventSystem_.PointerDown(id, centre);
    if (!pressed) pressed = locked;
    // A press stays down until a later release event finds its id here; a click goes down and up
    // within this one call.
    if (e.kind == Kind::PRESS)
        heldPointers_[e.name] = id;
    else
        eventSystem_.PointerUp(id, centre);

    // Not an error (a test may check that a hidden button stays unpressed), but worth a line.
    SceneObject* reached = pressed ? &pressed->sceneObject() : nullptr;
    // Either may contain the other: the script may name a label inside the button that was
    // reached, or a panel around it. Only a button unrelated to the target, or none, is worth the
    // warning.
    bool onTarget = reached && (reached == target || reached->IsDescendantOf(*target) ||
                                target->IsDescendantOf(*reached));
    if (!onTarget)
        Log::Warning(source_ + ": event " + std::to_string(e.index) + ": " + KindName(e.kind) +
                     " on " + Quote(e.name) + " reached " +
                     (reached ? Quote(reached->name()) : std::string("no button")));
}

}  // namespace pm
