/*
 * Simulates voices without making sound: Play appends a lasting record and a live voice whose end
 * is worked out from the device clock, and the queries answer from those two lists. Update moves
 * the clock and is the place where ended voices leave the list, so between updates readers must
 * tell ended voices from playing ones. Ids are handed out in rising order and appended, which the
 * binary search in Slot relies on.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <limits>

namespace pm {

VoiceId RecordingAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                   const VoiceSettings& settings) {
    if (!clip) return 0;
    // Ids begin at 1, which leaves 0 free to mean that nothing was started.
    VoiceId id = nextVoice_++;
    plays_.push_back({id, clip->name(), settings.sourceName, settings.volume, masterGain_,
                      settings.loop, Time::time(), Time::unscaledTime(), Time::frameCount(),
                      settings});
    // A 2-second clip started at clock 10 gets endsAt 12 and counts as ended once the clock
    // reaches 12, unless it loops.
    voices_.push_back({id, {settings, clip->name(), clock_ + clip->length()}});
    return id;
}

RecordingAudioDevice::Voices::const_iterator RecordingAudioDevice::Slot(VoiceId voice) const {
    return std::lower_bound(voices_.begin(), voices_.end(), voice,
                            [](const auto& entry, VoiceId id) { return entry.first < id; });
}

RecordingAudioDevice::Live* RecordingAudioDevice::Find(VoiceId voice) {
    return const_cast<Live*>(std::as_const(*this).Find(voice));
}

const RecordingAudioDevice::Live* RecordingAudioDevice::Find(VoiceId voice) const {
    auto it = Slot(voice);
    return it != voices_.end() && it->first == voice ? &it->second : nullptr;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    // Ended at once, and gone at the next update: taking it out of the middle of a long list
    // on every stop would cost more than all the lookups.
    if (Live* live = Find(voice)) {
        // Ended ignores endsAt while loop is set, so both fields have to change here.
        live->settings.loop = false;
        live->endsAt = -std::numeric_limits<double>::infinity();
    }
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    const Live* live = Find(voice);
    return live && !Ended(*live);
}

void RecordingAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    // Counted before the lookup, so a call for an id that is no longer live counts too.
    ++voiceUpdates_;
    if (Live* live = Find(voice)) live->settings.volume = volume;
}

void RecordingAudioDevice::SetVoicePosition(VoiceId voice, const glm::vec3& position) {
    ++voiceUpdates_;
    if (Live* live = Find(voice)) live->settings.position = position;
}

void RecordingAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                       const glm::vec3& /*up*/) {
    listenerPosition_ = position;
    listenerForward_ = forward;
}

void RecordingAudioDevice::Update(double realDelta) {
    // While paused the clock stands still, so no clip runs out, and voices stopped meanwhile stay
    // listed until an update after resuming.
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
    std::vector<std::string> out;  // the list is in id order, which is start order
    // Stop clears the loop flag, so a stopped loop is left out even before Update removes it.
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
    const Live* live = Find(voice);
    return live && !Ended(*live) ? &live->settings : nullptr;
}

}  // namespace pm
