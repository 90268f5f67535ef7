#include "platform/input/InputRecorder.h"

#include <fstream>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"

namespace pm {
namespace {

const char* ActionName(TouchAction action) {
    switch (action) {
        case TouchAction::DOWN:
            return "down";
        case TouchAction::MOVE:
            return "move";
        case TouchAction::UP:
            return "up";
        case TouchAction::CANCEL:
            return "cancel";
    }
    return "cancel";
}

const char* PointerKind(ScriptEvent::Kind kind) {
    switch (kind) {
        case ScriptEvent::Kind::PRESS:
            return "press";
        case ScriptEvent::Kind::RELEASE:
            return "release";
        case ScriptEvent::Kind::CLICK:
            return "click";
        default:
            return nullptr;
    }
}

}  // namespace

void InputRecorder::Attach(Input& input, ScriptPlayer* script) {
    input.SetQueueObserver([this](const std::vector<Input::QueuedEvent>& queued) {
        const int64_t frame = Time::frameCount();
        for (const Input::QueuedEvent& q : queued) {
            nlohmann::json e;
            e["frame"] = frame;
            if (q.isKey) {
                e["key"] = q.down ? "down" : "up";
                e["name"] = q.key;
            } else {
                e["touch"] = ActionName(q.action);
                e["finger"] = q.fingerId;
                e["x"] = q.topLeft.x;
                e["y"] = q.topLeft.y;
            }
            events_.push_back(std::move(e));
        }
    });
    if (!script) return;
    script->onApplied = [this](const ScriptEvent& applied) {
        nlohmann::json e;
        e["frame"] = applied.frame;
        if (applied.kind == ScriptEvent::Kind::ADVERT)
            e["advert"] = applied.name;
        else if (const char* kind = PointerKind(applied.kind))
            e[kind] = applied.name;
        else
            return;
        events_.push_back(std::move(e));
    };
}

std::string InputRecorder::ScriptText(const nlohmann::json& header,
                                      const nlohmann::json& final) const {
    // One event a line: a recording stays readable and diffs well.
    std::string text = "[\n" + nlohmann::json{{"header", header}}.dump();
    for (const nlohmann::json& e : events_) text += ",\n" + e.dump();
    text += ",\n" + nlohmann::json{{"final", final}}.dump() + "\n]\n";
    return text;
}

bool InputRecorder::Write(const std::string& path, const nlohmann::json& header,
                          const nlohmann::json& final) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ScriptText(header, final);
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace pm
