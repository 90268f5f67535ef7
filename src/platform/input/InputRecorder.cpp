/*
 * Serialises live input, window changes and replayed script actions to a JSON list while the run
 * is going. Attach installs callbacks that turn each change into one object and pass it to Append,
 * then Flush pushes the batch to disk. Open must succeed first, since Append, Flush and Finish do
 * nothing without an open file. The first write error sticks in failed_, which makes Finish return
 * false even if later writes succeed.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/WindowEvents.h"

namespace pm {
namespace {

// Null means the kind is not a pointer action; the script hook in Attach then writes nothing for
// it.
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

// The flags are tested in turn, and an event with none of them set is written as a touch. The keys
// match those that ParseEvent in ScriptPlayer.cpp accepts.
nlohmann::json InputEvent(const Input::QueuedEvent& q, int64_t frame) {
    nlohmann::json e;
    e["frame"] = frame;
    if (q.isKey) {
        e["key"] = q.down ? "down" : "up";
        e["name"] = q.key;
    } else if (q.isScroll) {
        e["wheel"] = {q.scroll.x, q.scroll.y};
    } else if (q.isPad) {
        e["pad"] = q.down ? "down" : "up";
        e["button"] = q.key;
    } else if (q.isAxis) {
        e["axis"] = q.key;
        e["value"] = q.value;
    } else {
        e["touch"] = TouchActionName(q.action);
        e["finger"] = q.fingerId;
        e["x"] = q.topLeft.x;
        e["y"] = q.topLeft.y;
    }
    return e;
}

}  // namespace

InputRecorder::~InputRecorder() {
    // A run that never finished leaves what it wrote, a recording without its final part.
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path, const nlohmann::json& header,
                         std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the recording to " + path;
        return false;
    }
    // One event a line: a recording stays readable, diffs well, and a crash cuts at most
    // the last line, which the reader drops.
    std::fputs(("[\n" + nlohmann::json{{"header", header}}.dump()).c_str(), file_);
    Flush();
    if (failed_) error = "cannot write the recording to " + path;
    return !failed_;
}

void InputRecorder::Attach(Input& input, WindowEvents& window, ScriptPlayer* script) {
    // The callbacks capture this, so the recorder must outlive any call to them.
    input.SetQueueObserver([this](const std::vector<Input::QueuedEvent>& queued) {
        const int64_t frame = Time::frameCount();
        for (const Input::QueuedEvent& q : queued) Append(InputEvent(q, frame));
        Flush();
    });
    window.observer = [this](const WindowEvents::Change& change) {
        nlohmann::json e;
        e["frame"] = change.frame;
        if (change.kind == WindowEvents::Change::Kind::RESIZE)
            e["resize"] = {change.width, change.height};
        else
            e["focus"] = change.away ? "lost" : "gained";
        Append(e);
        Flush();
    };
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
        Append(e);
        Flush();
    };
}

// The separator comes before the event, which works because Open has already written the header as
// the first element. The header and final parts are not counted.
void InputRecorder::Append(const nlohmann::json& event) {
    if (!file_) return;
    std::fputs((",\n" + event.dump()).c_str(), file_);
    ++eventCount_;
}

void InputRecorder::Flush() {
    if (!file_ || failed_) return;
    if (std::fflush(file_) != 0 || std::ferror(file_)) {
        failed_ = true;
        // Said once; the run goes on, and its end reports the recording as failed.
        Log::Error("the recording cannot be written any more; it ends here");
    }
}

bool InputRecorder::Finish(const nlohmann::json& final) {
    if (!file_) return false;
    std::fputs((",\n" + nlohmann::json{{"final", final}}.dump() + "\n]\n").c_str(), file_);
    Flush();
    // fclose comes first in the condition so the file is closed even after an earlier failure; it
    // can also report an error of its own.
    bool ok = std::fclose(file_) == 0 && !failed_;
    // Hooks that fire after this find no file and write nothing, and the destructor does not close
    // it twice.
    file_ = nullptr;
    return ok;
}

}  // namespace pm
