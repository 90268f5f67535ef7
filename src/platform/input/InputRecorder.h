// Writes down every input a run receives (touches, keys, and a script's presses and advert
// answers) with the frame that took it, as a --script file that replays the run.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pm {

class Input;
class ScriptPlayer;

class InputRecorder {
public:
    // Hooks the input (and a script being replayed, when there is one).
    void Attach(Input& input, ScriptPlayer* script);

    const std::vector<nlohmann::json>& events() const { return events_; }

    // The script text: {"header": header}, the events in frame order, {"final": final}.
    std::string ScriptText(const nlohmann::json& header, const nlohmann::json& final) const;
    // Writes it to `path`; false when the file cannot be written.
    bool Write(const std::string& path, const nlohmann::json& header,
               const nlohmann::json& final) const;

private:
    std::vector<nlohmann::json> events_;
};

}  // namespace pm
