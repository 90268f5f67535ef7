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
    // Room for `count` one-shots at once, so playing them allocates nothing (a source made
    // ahead of its use).
    void ReserveOneShots(size_t count) { oneShots_.reserve(count); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Silent while put away; back on the mixer's list, its one-shots' room kept.
    void OnRetire() override { OnDestroy(); }
    void OnReuse() override { Awake(); }

private:
    friend class Audio;
    // What a voice was last given, so a frame sends the device only what changed (each call
    // is a lock and a mixer update in OpenAL).
    struct Sent {
        glm::vec3 position{0.0f};
        float volume = 0;
    };
    struct OneShot {
        VoiceId voice;
        float volumeScale;
        Sent sent;
    };
    static void Follow(AudioDevice& device, VoiceId voice, Sent& sent, const glm::vec3& position,
                       float volume);
    VoiceSettings Settings(float volumeScale) const;
    Audio* FindAudio() const;
    // Called by Audio every frame: stop when switched off, else follow the object.
    void Sync(AudioDevice& device);
    void StopVoices(AudioDevice& device);
    // The device changed: old ids mean nothing there.
    void ForgetVoices();

    VoiceId voice_ = 0;
    Sent sent_;
    std::vector<OneShot> oneShots_;
};

}  // namespace pm
