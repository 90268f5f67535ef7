// Replays a --script file: timed touches, keys, button presses by element name and advert
// results, each applied at the start of its frame (frames count from 0). Touches and keys go
// through Input as a finger or keyboard would; presses land at the element's centre through
// the same hit test as a finger, so a hidden or covered button is not pressed.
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
    enum class Kind { TOUCH, PRESS, RELEASE, CLICK, ADVERT, KEY };
    int64_t frame = 0;
    Kind kind = Kind::TOUCH;
    int index = 0;  // position in the file's array, for messages
    TouchAction touch = TouchAction::DOWN;
    int finger = 0;
    glm::vec2 position{0.0f};  // top-left pixels, as written
    std::string name;          // element (press, release, click), result (advert) or key
    bool down = false;         // key
};

class ScriptPlayer : public SceneModule, public FrameSystem {
public:
    // Whether a key name is one the window system reports; the platform layer cannot know.
    using KeyNameCheck = std::function<bool(const std::string&)>;
    // The last frame a run can reach, and how far off the screen a touch may be placed.
    static constexpr int64_t MAX_FRAME = 2147483647;
    static constexpr float MAX_COORDINATE = 1e6f;

    explicit ScriptPlayer(Scene& scene);

    // Key names are checked with this when set (before Load); without it any name passes.
    KeyNameCheck keyNameCheck;

    // Reads a script file; returns an empty string when it loaded, otherwise every problem
    // found, one a line, each naming the file, the event index and what is wrong.
    [[nodiscard]] std::string Load(const std::string& path);
    // The same from text; `source` names it in messages.
    [[nodiscard]] std::string LoadText(const std::string& text, const std::string& source);
    [[nodiscard]] static std::string Parse(const std::string& text, const std::string& source,
                                           std::vector<ScriptEvent>& out,
                                           const KeyNameCheck& isKeyName = {});

    // A recorded script opens with {"header": {...}} and closes with {"final": {...}}; the
    // reader keeps them whole (JSON text, empty when absent) for whoever replays or verifies.
    const std::string& headerText() const { return header_; }
    const std::string& finalText() const { return final_; }
    // Reads just those two parts of a script file; returns a problem or an empty string.
    [[nodiscard]] static std::string ReadRecordParts(const std::string& path, std::string& header,
                                                     std::string& final);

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

    void InputPhase() override;

private:
    template <class Apply>
    void Drain(size_t& cursor, bool inputEvents, const Apply& apply);
    void FeedInput(Input& input);
    void ApplyPointer(const ScriptEvent& e);
    void Fail(const ScriptEvent& e, const std::string& problem);

    Scene& scene_;
    EventSystem& eventSystem_;  // created first, so Input and the event system run before us
    Input& input_;
    std::string source_;
    std::vector<ScriptEvent> events_;
    size_t nextInput_ = 0;  // touches and keys, fed to Input
    size_t nextOther_ = 0;  // presses and adverts, applied after touches are dispatched
    std::map<std::string, int> heldPointers_;  // element name -> synthetic pointer
    int nextPointerId_ = 1;
    std::vector<std::string> errors_;
    std::string header_, final_;
};

}  // namespace pm
