// The scene's sound: the current device (recording until the app installs a real one), the
// master volume, the listener, and the sources whose voices follow their objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Scene.h"

namespace pm {

class AudioSource;
class AudioListener;

class Audio : public SceneModule, public FrameSystem {
public:
    explicit Audio(Scene& scene);
    ~Audio() override;

    AudioDevice& device() { return *device_; }
    // The recording device when it is the one installed (headless runs and tests).
    RecordingAudioDevice* recording() { return dynamic_cast<RecordingAudioDevice*>(device_.get()); }
    // Installs a device (null: a fresh recording one). Voices on the old device are lost;
    // sources playing their own looping clip start it again on the new one.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // The overall listener volume, 0..1; 0 mutes every source, including ones not yet made.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // Holds every voice where it is (the app went to the background).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The active listener (the first one made that is active and enabled), or null.
    AudioListener* listener() const;

    // A one-shot at a world position that belongs to no source, so it plays out even when
    // the object that caused it is gone.
    VoiceId PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const glm::vec3& position,
                            float volume = 1);

    // Advances the device's clock by the real step that brought this frame.
    void InputPhase() override;
    // Places the listener and every source's voices where their objects now are.
    void LatePhase() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource& source);
    void Register(AudioListener& listener);
    void PushListener();

    std::unique_ptr<AudioDevice> device_;
    float masterVolume_ = 1;
    bool paused_ = false;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace pm
