// The names of a game controller's buttons and axes, as SDL's game-controller API writes them
// (an Xbox-style layout: "a" is the bottom face button). Backends, scripts and recordings
// use these names; an axis reads from -1 to 1 (a trigger from 0 to 1), y down for the sticks.
#pragma once

#include <string>
#include <string_view>

namespace pm {

class Gamepad {
public:
    static constexpr const char* BUTTONS[] = {
        "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
        "dpup", "dpdown", "dpleft", "dpright"};
    static constexpr const char* AXES[] = {"leftx",  "lefty",       "rightx",
                                           "righty", "lefttrigger", "righttrigger"};

    static bool IsButton(std::string_view name) {
        for (const char* b : BUTTONS)
            if (name == b) return true;
        return false;
    }
    static bool IsAxis(std::string_view name) {
        for (const char* a : AXES)
            if (name == a) return true;
        return false;
    }
    // "a, b, ..." for messages.
    static std::string ButtonList() { return Join(BUTTONS); }
    static std::string AxisList() { return Join(AXES); }

private:
    template <size_t N>
    static std::string Join(const char* const (&names)[N]) {
        std::string out;
        for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
        return out;
    }
};

}  // namespace pm
