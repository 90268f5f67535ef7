// The native sound device: OpenAL Soft with one buffer per clip and a fixed pool of sources
// for the voices; the listener's gain is the master volume.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace pm {

class OpenALAudioDevice : public AudioDevice {
public:
    // Voices that can sound at once; a Play beyond them returns 0. Enough for a busy fight
    // (a few loops, a burst of hits and spells) and within every OpenAL's source limit.
    static constexpr int MAX_VOICES = 32;

    // The default output device, or null (and one warning in the log) when none opens: no
    // sound card, no driver. The caller keeps its recording device then.
    static std::unique_ptr<OpenALAudioDevice> Open();
    // The same without logging, the reason in `problem`: safe off the main thread.
    static std::unique_ptr<OpenALAudioDevice> Open(std::string& problem);
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    [[nodiscard]] VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                               const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePosition(VoiceId voice, const glm::vec3& position) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward,
                     const glm::vec3& up) override;
    void SetMasterGain(float gain) override;
    void PauseAll() override;
    void ResumeAll() override;
    void Update(double realDelta) override;

    // Voices holding a source: playing, paused, or ended and not yet reclaimed by Update.
    int activeVoiceCount() const;
    // Clips uploaded to the device; a clip nobody else holds is dropped in Update.
    int bufferCount() const;
    // The OpenAL source a voice plays on, 0 when it has none; for tests and debugging.
    unsigned sourceOf(VoiceId voice) const;

    // Our world is left-handed (right = up x forward); OpenAL's is right-handed. Mirroring z
    // keeps a sound on the listener's right in the right speaker.
    static glm::vec3 ToOpenAL(const glm::vec3& world) { return {world.x, world.y, -world.z}; }

private:
    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
