// A sound emitter on a scene object: overlapping one-shots, and its own clip played once or
// looping. Its voices follow the object and stop when it is destroyed or disabled.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace pm {

class Audio;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;  // what Play plays
    float volume = 1;                       // 0..1, applies to one-shots too
    bool loop = false;                      // Play keeps the clip going until Stop
    bool playOnAwake = false;               // Play once the source starts (its clip is set by then)
    float spatialBlend = 0;                 // 0: plain stereo, 1: fully positional
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloff rolloff = AudioRolloff::LOGARITHMIC;

    // Plays `oneShot` once at volume * volumeScale; never cuts what is already playing.
    // Without a clip, or while the source is inactive or disabled, nothing plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    // (Re)starts the source's own clip, looping when `loop` is set.
    void Play();
    // Silences the source: its own clip and its one-shots.
    void Stop();
    // The source's own clip is playing (one-shots do not count).
    bool isPlaying() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class Audio;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    VoiceSettings Settings(float volumeScale) const;
    Audio* FindAudio() const;
    // Called by Audio every frame: stop when switched off, else follow the object.
    void Sync(AudioDevice& device);
    void StopVoices(AudioDevice& device);
    // The device changed: old ids mean nothing there.
    void ForgetVoices();

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace pm
