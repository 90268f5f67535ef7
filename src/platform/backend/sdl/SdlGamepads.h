// The game controllers plugged in, through SDL's game-controller API: opens each one as it
// arrives (those plugged in before start arrive as the first events) and closes it when it
// leaves. Their buttons and sticks reach the game through SdlEventTranslator.
#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace pm {

class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Starts SDL's controller subsystem; without it the game plays on without pads (logged).
    void Start();
    // Closes every controller and the subsystem; before SDL itself quits.
    void Close();
    // Opens or closes a controller on its arrival or departure event; other events pass.
    void Handle(const SDL_Event& event);
    int count() const { return static_cast<int>(open_.size()); }

private:
    bool started_ = false;
    std::map<int, _SDL_GameController*> open_;  // by SDL's instance id
};

}  // namespace pm
