// Writes down every input a run receives (touches, keys, the wheel, the window's size and
// focus changes, and a script's presses and advert answers) with the frame that takes it, as
// a --script file that replays the run. The file is written as the run goes, each frame's
// events flushed as they come, so a run that crashes still leaves a replayable recording;
// only a clean end adds the final part.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace pm {

class Input;
class ScriptPlayer;
class WindowEvents;

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts `path` afresh with {"header": header}; false with `error` set when it cannot.
    [[nodiscard]] bool Open(const std::string& path, const nlohmann::json& header,
                            std::string& error);
    // Hooks the input, the window's changes and a script being replayed, when there is one.
    void Attach(Input& input, WindowEvents& window, ScriptPlayer* script);
    // Appends {"final": final}, closes the list and the file; false when any write failed.
    [[nodiscard]] bool Finish(const nlohmann::json& final);

    int eventCount() const { return eventCount_; }

private:
    void Append(const nlohmann::json& event);
    void Flush();

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int eventCount_ = 0;
};

}  // namespace pm
