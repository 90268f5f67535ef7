// How sounds that come from a place in the arena (enemies, bolts, burning ground) carry:
// one setting for all of them, so they keep the same sense of distance.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace pm {

class WorldSound {
public:
    // Full loudness within two cells of the listener, silent past thirty: about the far
    // side of the largest arena, so an enemy off screen is still heard coming.
    static constexpr float MIN_DISTANCE = 2;
    static constexpr float MAX_DISTANCE = 30;

    // A fully positional source on `object` at `volume`.
    static AudioSource* AddSource(SceneObject& object, float volume) {
        AudioSource* source = object.AddComponent<AudioSource>();
        source->minDistance = MIN_DISTANCE;
        source->maxDistance = MAX_DISTANCE;
        source->spatialBlend = 1;
        source->volume = volume;
        return source;
    }
};

}  // namespace pm
