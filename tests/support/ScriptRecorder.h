// Feeds touches to a scene's Input as a finger would and writes them down in the --script
// format, so a game played inside a test can be replayed by the real binary frame for frame.
//   test::ScriptRecorder rec(scene);
//   rec.Touch(0, TouchAction::DOWN, {640, 360});   // applies in the next frame
//   loop.RunFrame(dt);
//   rec.Write(path);
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"

namespace pm::test {

class ScriptRecorder {
public:
    struct Event {
        int64_t frame;
        int finger;
        TouchAction action;
        glm::ivec2 topLeft;
    };

    explicit ScriptRecorder(Scene& scene) : scene_(scene) {}

    // Queues a touch at whole bottom-left pixels for the coming frame, and records it stamped
    // with that frame in top-left pixels, which is where the script would apply the same one.
    // Whole pixels keep the flip between the two origins exact.
    void Touch(int finger, TouchAction action, glm::ivec2 bottomLeft) {
        scene_.Module<Input>().QueueTouch(finger, action, static_cast<float>(bottomLeft.x),
                                          static_cast<float>(bottomLeft.y));
        const int height = scene_.Module<Screen>().height();
        events_.push_back(
            {Time::frameCount() + 1, finger, action, {bottomLeft.x, height - bottomLeft.y}});
    }

    const std::vector<Event>& events() const { return events_; }
    // The frame of the last event, -1 when none was recorded.
    int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    // A JSON array, one event a line, in the order recorded (frames never go back); only the
    // events up to `lastFrame` when it is given.
    std::string ToJson(int64_t lastFrame = INT64_MAX) const {
        std::vector<Event> kept;
        for (const Event& e : events_)
            if (e.frame <= lastFrame) kept.push_back(e);
        std::string out = "[\n";
        char line[160];
        for (size_t i = 0; i < kept.size(); ++i) {
            const Event& e = kept[i];
            std::snprintf(line, sizeof line,
                          "{\"frame\": %lld, \"touch\": \"%s\", \"finger\": %d, \"x\": %d, "
                          "\"y\": %d}%s\n",
                          static_cast<long long>(e.frame), TouchActionName(e.action), e.finger,
                          e.topLeft.x, e.topLeft.y, i + 1 < kept.size() ? "," : "");
            out += line;
        }
        return out + "]\n";
    }

    bool Write(const std::string& path, int64_t lastFrame = INT64_MAX) const {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << ToJson(lastFrame);
        return static_cast<bool>(file);
    }

private:
    Scene& scene_;
    std::vector<Event> events_;
};

}  // namespace pm::test
