/*
 * Keeps one sound device in step with the scene. Master volume, pause state and the list of
 * listeners are held here as well as pushed to the device, so a replacement device can be brought
 * to the same state. Sources and listeners register themselves and are held by refs that turn null
 * when their object goes. Each frame the input phase advances the device's clock, and the late
 * phase drops dead refs, syncs the sources and places the listener.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PositionConstraint.h"
#include "platform/core/Time.h"

namespace pm {

Audio::Audio(Scene& /*scene*/) : device_(std::make_unique<RecordingAudioDevice>()) {}

Audio::~Audio() = default;

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<RecordingAudioDevice>();
    std::vector<Ref<AudioSource>> relooping;
    for (Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s) continue;
        // Asked before ForgetVoices, which clears the voice id that isPlaying() needs. The restart
        // itself has to wait until the new device is in place.
        if (s->loop && s->isPlaying()) relooping.push_back(ref);
        s->ForgetVoices();
    }
    device_ = std::move(device);
    // The new device knows none of this state, so gain, pause and listener are set before any loop
    // starts on it.
    device_->SetMasterGain(masterVolume_);
    if (paused_) device_->PauseAll();
    PushListener();
    for (Ref<AudioSource>& ref : relooping)
        if (ref) ref->Play();
}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    device_->SetMasterGain(masterVolume_);
}

void Audio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        device_->PauseAll();
    else
        device_->ResumeAll();
}

AudioListener* Audio::listener() const {
    for (const Ref<AudioListener>& ref : listeners_)
        if (AudioListener* l = ref.get(); l && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

VoiceId Audio::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip,
                               const glm::vec3& position, float volume) {
    VoiceSettings s;
    s.volume = volume;
    s.position = position;
    s.spatialBlend = 1;
    s.sourceName = "One shot audio";
    return device_->Play(clip, s);
}

void Audio::Register(AudioSource& source) {
    sources_.emplace_back(&source);
}
void Audio::Register(AudioListener& listener) {
    listeners_.emplace_back(&listener);
}

void Audio::InputPhase() {
    device_->Update(Time::unscaledDeltaTime());
}

void Audio::LatePhase() {
    // Dead refs must go first: the sync loop below dereferences each one without a check.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    for (Ref<AudioSource>& ref : sources_) ref->Sync(*device_);
    PushListener();
}

void Audio::PushListener() {
    AudioListener* l = listener();
    // With no active listener the device keeps the last placement it was given.
    if (!l) return;
    SceneObject& o = l->sceneObject();
    // The listener's follow runs in Update, possibly before its target moved this frame;
    // apply it again so the sound is heard from where the target ended up.
    if (auto* follow = o.GetComponent<PositionConstraint>()) follow->Apply();
    device_->SetListener(o.position(), o.forward(), o.up());
}

}  // namespace pm
