// The player's mute choice: kept in the settings store under one key, applied to the master
// volume at every start and toggled from the menu.
#pragma once

namespace pm {

class Scene;

class MuteSetting {
public:
    static constexpr const char* KEY = "Muted";  // 1 muted, anything else sound on

    // Sets the master volume from the stored choice; sound on when none is stored.
    static void Apply(Scene& scene);
    // Stores whether the master volume is 0 now; that state.
    static bool Store(Scene& scene);
    // Mutes or unmutes the master volume (not stored).
    static void Toggle(Scene& scene);
};

}  // namespace pm
