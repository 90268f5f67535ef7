#include "platform/audio/RecordingAudioDevice.h"

#include "platform/core/Time.h"

namespace pm {

VoiceId RecordingAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                   const VoiceSettings& settings) {
    if (!clip) return 0;
    VoiceId id = nextVoice_++;
    plays_.push_back({id, clip->name(), settings.sourceName, settings.volume, masterGain_,
                      settings.loop, Time::time(), Time::unscaledTime(), Time::frameCount(),
                      settings});
    voices_[id] = {settings, clip->name(), clock_ + clip->length()};
    return id;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Ended(it->second);
}

void RecordingAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.volume = volume;
}

void RecordingAudioDevice::SetVoicePosition(VoiceId voice, const glm::vec3& position) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.position = position;
}

void RecordingAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                       const glm::vec3& /*up*/) {
    listenerPosition_ = position;
    listenerForward_ = forward;
}

void RecordingAudioDevice::Update(double realDelta) {
    if (paused_) return;
    clock_ += realDelta;
    std::erase_if(voices_, [this](const auto& entry) { return Ended(entry.second); });
}

std::vector<RecordingAudioDevice::PlayRecord> RecordingAudioDevice::PlaysOf(
    const std::string& clip) const {
    std::vector<PlayRecord> out;
    for (const PlayRecord& p : plays_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

int RecordingAudioDevice::CountPlays(const std::string& clip) const {
    int n = 0;
    for (const PlayRecord& p : plays_) n += p.clip == clip;
    return n;
}

std::vector<std::string> RecordingAudioDevice::RunningLoops() const {
    std::vector<std::string> out;  // the map is ordered by id, which is start order
    for (const auto& [id, live] : voices_)
        if (live.settings.loop) out.push_back(live.clip);
    return out;
}

bool RecordingAudioDevice::IsLoopRunning(const std::string& clip) const {
    for (const auto& [id, live] : voices_)
        if (live.settings.loop && live.clip == clip) return true;
    return false;
}

size_t RecordingAudioDevice::playingCount() const {
    size_t n = 0;
    for (const auto& [id, live] : voices_) n += !Ended(live);
    return n;
}

const VoiceSettings* RecordingAudioDevice::Voice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Ended(it->second) ? &it->second.settings : nullptr;
}

}  // namespace pm
