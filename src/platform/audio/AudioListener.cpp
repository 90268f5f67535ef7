/*
 * Registers each listener with the scene's sound module on waking.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"

namespace pm {

void AudioListener::Awake() {
    scene().Module<Audio>().Register(*this);
}

}  // namespace pm
