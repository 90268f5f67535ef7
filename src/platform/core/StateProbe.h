// Lets tools outside the frame loop (a browser page, a debugger hook) read the game's state
// snapshot on demand. The scene's builder sets `dump`; a backend that has such tools calls it.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Scene.h"

namespace pm {

class StateProbe : public SceneModule {
public:
    explicit StateProbe(Scene&) {}
    // The snapshot as JSON text; empty when nobody set a provider.
    std::function<std::string()> dump;
};

}  // namespace pm
