// Plays the eight interface and play sounds through one audio source, overlapping.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "sound/SoundType.h"

namespace pm {

class AudioClip;
class AudioSource;

class SoundController : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    // Scene fields.
    Clip buttonClip, errorClip, jumpClip, levelStartClip, playerDeathClip, playerWonClip,
        powerUpClip, scoreClip;
    Ref<AudioSource> audioSource;

    void PlaySound(SoundType type);
};

}  // namespace pm
