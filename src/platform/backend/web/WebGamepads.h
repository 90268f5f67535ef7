// The browser's game controllers (the Gamepad API, read once a frame): pads with the standard
// layout give their buttons and sticks to the game under SDL's names, so a pad plays in the
// browser as it does natively. A pad that goes away lets go of what it held.
#pragma once

#include <array>
#include <map>

namespace pm {

class Input;

class WebGamepads {
public:
    // Compares each pad with the last frame's reading and queues what changed.
    void Poll(Input& input);

private:
    static constexpr int BUTTONS = 16, AXES = 4;
    struct Reading {
        std::array<bool, BUTTONS> buttons{};
        std::array<float, AXES> axes{};
    };
    void Release(Reading& last, Input& input);
    std::map<long, Reading> pads_;  // by the browser's pad index
};

}  // namespace pm
