// Replays a --script file: timed touches, keys, wheel turns, button presses by element name,
// advert results and the window's size and focus changes, each applied at the start of its
// frame (frames count from 0). Touches, keys and the wheel go through Input as a finger,
// keyboard or mouse would; size and focus go through WindowEvents as a window's would, before
// the frame's time advances; presses land at the element's centre through the same hit test
// as a finger, so a hidden or covered button is not pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/input/Touch.h"

namespace pm {

class EventSystem;
class Input;

// One event of a script, as read from the file.
struct ScriptEvent {
    enum class Kind { TOUCH, PRESS, RELEASE, CLICK, ADVERT, KEY, WHEEL, RESIZE, FOCUS, PAD, AXIS };
    int64_t frame = 0;
    Kind kind = Kind::TOUCH;
    int index = 0;  // position in the file's array, for messages
    TouchAction touch = TouchAction::DOWN;
    int finger = 0;
    glm::vec2 position{0.0f};   // touch: top-left pixels, as written; wheel: the turn
    std::string name;           // element, advert result, key, pad button or axis
    bool down = false;          // key, pad button
    float value = 0;            // pad axis, -1 to 1
    int width = 0, height = 0;  // resize: the screen's new size in pixels
    bool away = false;          // focus: lost (true) or back
};

class ScriptPlayer : public SceneModule, public FrameSystem {
public:
    // Whether a key name is one the window system reports; the platform layer cannot know.
    using KeyNameCheck = std::function<bool(const std::string&)>;
    // The last frame a script may name (about 46 hours at 60 frames a second: a run without
    // --frames lasts until its last event), and how far off the screen a touch may be placed.
    static constexpr int64_t MAX_FRAME = 10'000'000;
    static constexpr float MAX_COORDINATE = 1e6f;
    // The largest screen side a resize may ask for, as for the header's window.
    static constexpr int MAX_SCREEN_SIDE = 16384;

    explicit ScriptPlayer(Scene& scene);

    // Key names are checked with this when set (before Load); without it any name passes.
    KeyNameCheck keyNameCheck;

    // Reads a script file; returns an empty string when it loaded, otherwise every problem
    // found, one a line, each naming the file, the event index and what is wrong.
    [[nodiscard]] std::string Load(const std::string& path);
    // The same from text; `source` names it in messages.
    [[nodiscard]] std::string LoadText(const std::string& text, const std::string& source);
    // `cut`, when given, tells whether the text was a recording cut short (see below).
    [[nodiscard]] static std::string Parse(const std::string& text, const std::string& source,
                                           std::vector<ScriptEvent>& out,
                                           const KeyNameCheck& isKeyName = {}, bool* cut = nullptr);

    // A recorded script opens with {"header": {...}} and closes with {"final": {...}}; the
    // reader keeps them whole (JSON text, empty when absent) for whoever replays or verifies.
    // A recording is written as the run goes, so a run that crashed leaves one without its
    // final part and its closing bracket: it reads as the events it holds (`cut` is set).
    const std::string& headerText() const { return header_; }
    const std::string& finalText() const { return final_; }
    bool cut() const { return cut_; }
    struct RecordParts {
        std::string header, final;  // JSON text, empty when absent
        bool cut = false;           // a recording that ends without its final part
        int64_t lastFrame = -1;     // the frame of its last event, -1 for none
    };
    // Reads just those parts of a script file; returns a problem or an empty string.
    [[nodiscard]] static std::string ReadRecordParts(const std::string& path, RecordParts& parts);

    // Told of every press, release, click and advert answer as it is applied (recording).
    std::function<void(const ScriptEvent&)> onApplied;

    // Receives "finished", "skipped" or "failed"; installed by whatever shows adverts.
    std::function<void(std::string)> onAdvert;

    // Problems met while replaying (an element name that matches nothing), each also logged
    // as an error; a run that has any should end with a failure.
    const std::vector<std::string>& errors() const { return errors_; }
    // The frame of the last event, -1 for an empty script.
    int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
    bool finished() const;
    const std::vector<ScriptEvent>& events() const { return events_; }

    void WindowPhase() override;
    void InputPhase() override;

private:
    // Which phase applies an event: the window's, Input's sources, or after the touches.
    enum class Stage { WINDOW, INPUT, AFTER_INPUT };
    static Stage StageOf(ScriptEvent::Kind kind);
    template <class Apply>
    void Drain(size_t& cursor, Stage stage, int64_t now, const Apply& apply);
    void FeedInput(Input& input);
    void ApplyPointer(const ScriptEvent& e);
    void Fail(const ScriptEvent& e, const std::string& problem);

    Scene& scene_;
    EventSystem& eventSystem_;  // created first, so Input and the event system run before us
    Input& input_;
    std::string source_;
    std::vector<ScriptEvent> events_;
    size_t nextWindow_ = 0;  // size and focus changes, before the frame's time advances
    size_t nextInput_ = 0;   // touches, keys and the wheel, fed to Input
    size_t nextOther_ = 0;   // presses and adverts, applied after touches are dispatched
    std::map<std::string, int> heldPointers_;  // element name -> synthetic pointer
    int nextPointerId_ = 1;
    std::vector<std::string> errors_;
    std::string header_, final_;
    bool cut_ = false;
};

}  // namespace pm
