/*
 * Uses the master volume itself as the mute state: Apply loads it, Toggle flips it and Store saves
 * it, so a toggle outlasts the run only if Store follows.
 */
#include "sound/MuteSetting.h"

#include "platform/audio/Audio.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"

namespace pm {

void MuteSetting::Apply(Scene& scene) {
    Audio& audio = scene.Module<Audio>();
    audio.SetMasterVolume(1);
    SettingsStore prefs{DataFolder::Default()};
    if (prefs.HasKey(KEY)) audio.SetMasterVolume(prefs.GetInt(KEY) == 1 ? 0 : 1);
}

bool MuteSetting::Store(Scene& scene) {
    const bool muted = scene.Module<Audio>().masterVolume() == 0;
    SettingsStore prefs{DataFolder::Default()};
    prefs.SetInt(KEY, muted ? 1 : 0);
    return muted;
}

void MuteSetting::Toggle(Scene& scene) {
    Audio& audio = scene.Module<Audio>();
    // Any volume but 0 counts as sound on: 0.5 goes to 0, then returns as 1.
    audio.SetMasterVolume(audio.masterVolume() == 0 ? 1 : 0);
}

}  // namespace pm
