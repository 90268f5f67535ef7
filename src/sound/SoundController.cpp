/*
 * Picks the clip for a sound type and plays it as a one-shot, doing nothing when the source or
 * that clip is unset.
 */
#include "sound/SoundController.h"

#include "platform/audio/AudioSource.h"

namespace pm {

void SoundController::PlaySound(SoundType type) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    // Points at the field rather than copying the shared pointer; a value outside the enum keeps
    // this score clip.
    const Clip* clip = &scoreClip;
    switch (type) {
        case SoundType::BUTTON:
            clip = &buttonClip;
            break;
        case SoundType::ERROR:
            clip = &errorClip;
            break;
        case SoundType::JUMP:
            clip = &jumpClip;
            break;
        case SoundType::LEVEL_START:
            clip = &levelStartClip;
            break;
        case SoundType::PLAYER_DEATH:
            clip = &playerDeathClip;
            break;
        case SoundType::PLAYER_WON:
            clip = &playerWonClip;
            break;
        case SoundType::POWER_UP:
            clip = &powerUpClip;
            break;
        case SoundType::SCORE:
            clip = &scoreClip;
            break;
    }
    // Tests the clip field pointed at, since the pointer itself is never null here.
    if (*clip) source->PlayOneShot(*clip);
}

}  // namespace pm
