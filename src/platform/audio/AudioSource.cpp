/*
 * Plays an object's sounds as voices on the scene's current device. A source has one main voice
 * for its own clip, which Play restarts, and a list of one-shots that may overlap. For each voice
 * it remembers the position and volume last sent, so the per-frame Sync passes on only what
 * changed. Voice ids mean something only to the device that issued them, so they must be forgotten
 * when that device is replaced.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"

namespace pm {

void AudioSource::Awake() {
    scene().Module<Audio>().Register(*this);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    // The lookup may give null, in which case there is no device to silence.
    if (Audio* audio = FindAudio()) StopVoices(audio->device());
}

Audio* AudioSource::FindAudio() const {
    return scene().FindModule<Audio>();
}

VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings s;
    s.volume = volume * volumeScale;
    s.position = sceneObject().position();
    s.spatialBlend = spatialBlend;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.rolloff = rolloff;
    s.sourceName = sceneObject().name();
    return s;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    Audio& audio = scene().Module<Audio>();
    const VoiceSettings s = Settings(volumeScale);
    VoiceId id = audio.device().Play(oneShot, s);
    // Id 0 means nothing started, so there is nothing to track. The scale is kept so that later
    // volume changes still apply: volume 0.5 with scale 0.4 is sent as 0.2.
    if (id) oneShots_.push_back({id, volumeScale, {s.position, s.volume}});
}

void AudioSource::Play() {
    Audio& audio = scene().Module<Audio>();
    // The old voice stops before the checks below, so calling Play with no clip or while disabled
    // still silences the source.
    if (voice_) audio.device().Stop(voice_);
    voice_ = 0;
    if (!clip || !IsActiveAndEnabled()) return;
    VoiceSettings s = Settings(1);
    s.loop = loop;
    voice_ = audio.device().Play(clip, s);
    // Records what the device was just given, so the next Sync sends nothing unless the source
    // moved or its volume changed.
    sent_ = {s.position, s.volume};
}

void AudioSource::Stop() {
    if (Audio* audio = FindAudio()) StopVoices(audio->device());
}

bool AudioSource::isPlaying() const {
    Audio* audio = FindAudio();
    return voice_ && audio && audio->device().IsPlaying(voice_);
}

void AudioSource::Sync(AudioDevice& device) {
    if (!voice_ && oneShots_.empty()) return;
    // There is no disable hook; a source switched off is silenced on the next frame.
    if (!IsActiveAndEnabled()) {
        StopVoices(device);
        return;
    }
    const glm::vec3 position = sceneObject().position();
    if (voice_ && !device.IsPlaying(voice_)) voice_ = 0;
    if (voice_) Follow(device, voice_, sent_, position, volume);
    // Ended one-shots leave the list before the loop, so updates go only to voices still playing.
    std::erase_if(oneShots_, [&device](const OneShot& o) { return !device.IsPlaying(o.voice); });
    for (OneShot& o : oneShots_) Follow(device, o.voice, o.sent, position, volume * o.volumeScale);
}

void AudioSource::Follow(AudioDevice& device, VoiceId voice, Sent& sent, const glm::vec3& position,
                         float volume) {
    if (position != sent.position) {
        device.SetVoicePosition(voice, position);
        sent.position = position;
    }
    if (volume != sent.volume) {
        device.SetVoiceVolume(voice, volume);
        sent.volume = volume;
    }
}

void AudioSource::StopVoices(AudioDevice& device) {
    if (voice_) device.Stop(voice_);
    for (const OneShot& o : oneShots_) device.Stop(o.voice);
    ForgetVoices();
}

// Makes no device call, which lets Audio::SetDevice use it for voices that go away with the old
// device.
void AudioSource::ForgetVoices() {
    voice_ = 0;
    oneShots_.clear();
}

}  // namespace pm
