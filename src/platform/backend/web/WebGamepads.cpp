/*
 * Turns the browser's controller state into button and axis events by comparing each pad with the
 * reading stored for it in pads_. Poll queues the differences and stores the new values, then
 * releases and forgets each pad that this pass did not accept.
 */
#include "platform/backend/web/WebGamepads.h"

#include <emscripten/html5.h>

#include <cstring>
#include <set>

#include "platform/input/Input.h"

namespace pm {
namespace {

// The standard layout's buttons in order (nullptr: triggers, stick presses), and its axes.
constexpr const char* BUTTON_NAMES[] = {
    "a",    "b",     "x",     "y",     "leftshoulder", "rightshoulder", nullptr,  nullptr,
    "back", "start", nullptr, nullptr, "dpup",         "dpdown",        "dpleft", "dpright"};
constexpr const char* AXIS_NAMES[] = {"leftx", "lefty", "rightx", "righty"};

}  // namespace

void WebGamepads::Poll(Input& input) {
    // The status calls below read the snapshot taken here. If sampling fails, the stored readings
    // stay as they are and nothing is released.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    std::set<long> seen;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        // Another layout puts other buttons under these numbers: better none than wrong ones.
        if (std::strcmp(pad.mapping, "standard") != 0) continue;
        seen.insert(pad.index);
        // A new pad starts from an all-zero reading, so a button already held when it first
        // appears is queued as a press.
        Reading& last = pads_[pad.index];
        for (int b = 0; b < BUTTONS && b < pad.numButtons; ++b) {
            const bool down = pad.digitalButton[b] != 0;
            if (down == last.buttons[b] || !BUTTON_NAMES[b]) continue;
            last.buttons[b] = down;
            input.QueuePadButton(BUTTON_NAMES[b], down);
        }
        for (int a = 0; a < AXES && a < pad.numAxes; ++a) {
            const float value = static_cast<float>(pad.axis[a]);
            // Compared exactly, with no dead zone, so the slightest stick movement is queued.
            if (value == last.axes[a]) continue;
            last.axes[a] = value;
            input.QueuePadAxis(AXIS_NAMES[a], value);
        }
    }
    // Covers pads that were unplugged and those whose layout no longer reads as standard. The
    // release comes before the erase because it works from the stored reading.
    for (auto it = pads_.begin(); it != pads_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, input);
        it = pads_.erase(it);
    }
}

// Queues an event only for what was down or off centre, so a pad at rest goes away silently.
void WebGamepads::Release(Reading& last, Input& input) {
    for (int b = 0; b < BUTTONS; ++b)
        if (last.buttons[b] && BUTTON_NAMES[b]) input.QueuePadButton(BUTTON_NAMES[b], false);
    for (int a = 0; a < AXES; ++a)
        if (last.axes[a] != 0) input.QueuePadAxis(AXIS_NAMES[a], 0);
}

}  // namespace pm
