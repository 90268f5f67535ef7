// The contract a sound backend implements (OpenAL natively, a recording one headless):
// voices that play clips, one listener, a master gain. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"

namespace pm {

// Names a playing sound on one device; 0 names none. Ids are never reused by a device.
using VoiceId = uint32_t;

// How loudness falls off between minDistance and maxDistance.
enum class AudioRolloff { LOGARITHMIC, LINEAR };

struct VoiceSettings {
    float volume = 1;          // 0..1, before the master gain
    glm::vec3 position{0.0f};  // world position; ignored while spatialBlend is 0
    float spatialBlend = 0;    // 0: plain stereo, 1: fully positional
    float minDistance = 1;     // full volume up to here
    float maxDistance = 500;   // no further fall-off past here
    AudioRolloff rolloff = AudioRolloff::LOGARITHMIC;
    bool loop = false;       // plays until stopped
    std::string sourceName;  // the emitting object's name, for logs and recordings
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` and returns its voice; 0 when nothing plays (no clip, out of voices).
    // A voice that is not looping ends by itself when its clip has played through.
    [[nodiscard]] virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                                       const VoiceSettings& settings) = 0;
    // Silences a voice at once; unknown or finished ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetVoicePosition(VoiceId voice, const glm::vec3& position) = 0;

    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward,
                             const glm::vec3& up) = 0;
    // Scales every voice; 0 mutes all sound (the game's master volume).
    virtual void SetMasterGain(float gain) = 0;
    // While paused no voice advances or ends (the app in the background).
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;

    // Once per frame with the real seconds that passed: reclaim finished voices.
    virtual void Update(double realDelta) = 0;
};

}  // namespace pm
