/*
 * Keeps one open SDL handle for each connected controller, keyed by SDL's instance id. Handle does
 * nothing until Start has brought the subsystem up, then adds and removes handles as device events
 * arrive. Close undoes both and leaves the object as it was before Start, so the destructor may
 * run after an explicit Close.
 */
#include "platform/backend/sdl/SdlGamepads.h"

#include <string>

#include <SDL.h>

#include "platform/core/Log.h"

namespace pm {

SdlGamepads::~SdlGamepads() {
    Close();
}

void SdlGamepads::Close() {
    // The handles belong to the subsystem, so they are closed before it quits.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void SdlGamepads::Start() {
    // SDL counts subsystem starts, and this guard keeps one start to the one quit in Close.
    if (started_) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads: unavailable (") + SDL_GetError() + ")");
        return;
    }
    started_ = true;
}

void SdlGamepads::Handle(const SDL_Event& event) {
    if (!started_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the device index here, an instance id in every later event.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            Log::Warning(std::string("Gamepads: cannot open a controller (") + SDL_GetError() +
                         ")");
            return;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (open_.count(id)) {
            SDL_GameControllerClose(pad);  // SDL counts opens: keep one
            return;
        }
        open_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Log::Message(std::string("Gamepads: connected ") + (name ? name : "a controller"));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // A controller that failed to open was never stored, so its removal finds nothing and is
        // ignored.
        auto it = open_.find(event.cdevice.which);
        if (it == open_.end()) return;
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        Log::Message("Gamepads: a controller was unplugged");
    }
}

}  // namespace pm
