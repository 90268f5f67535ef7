// The headless sound device: plays nothing, records every voice so tests can assert what
// was heard, and keeps its own clock from the frames' real steps.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace pm {

class RecordingAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        VoiceId voice = 0;
        std::string clip;      // the clip's name (its resource path when loaded)
        std::string source;    // the emitting object's name
        float volume = 0;      // as asked, before the master gain
        float masterGain = 1;  // the master gain when it started
        bool loop = false;
        float time = 0;  // game time when it started
        float unscaledTime = 0;
        int64_t frame = 0;
        VoiceSettings settings;
        // What a listener would hear: muting keeps the record but makes this 0.
        float HeardVolume() const { return volume * masterGain; }
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                 const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePosition(VoiceId voice, const glm::vec3& position) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward,
                     const glm::vec3& up) override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    void PauseAll() override { paused_ = true; }
    void ResumeAll() override { paused_ = false; }
    void Update(double realDelta) override;

    // Every play since the start (or the last ClearRecords), in order.
    const std::deque<PlayRecord>& plays() const { return plays_; }
    std::vector<PlayRecord> PlaysOf(const std::string& clip) const;
    int CountPlays(const std::string& clip) const;
    // Clip names of the looping voices running now, in start order (repeats if doubled).
    std::vector<std::string> RunningLoops() const;
    bool IsLoopRunning(const std::string& clip) const;
    // The current volume and position of a playing voice; null once it ended.
    const VoiceSettings* Voice(VoiceId voice) const;
    size_t playingCount() const;
    // How many volume or position changes voices were sent, all told.
    size_t voiceUpdates() const { return voiceUpdates_; }

    float masterGain() const { return masterGain_; }
    bool paused() const { return paused_; }
    const glm::vec3& listenerPosition() const { return listenerPosition_; }
    const glm::vec3& listenerForward() const { return listenerForward_; }
    double clock() const { return clock_; }
    void ClearRecords() { plays_.clear(); }

private:
    struct Live {
        VoiceSettings settings;
        std::string clip;
        double endsAt;  // device clock; ignored for loops
    };
    bool Ended(const Live& live) const { return !live.settings.loop && clock_ >= live.endsAt; }
    // The live voice of an id, or null. Ids only grow, so the list stays in id (start) order
    // and a lookup is a binary search: sources ask about their voices every frame.
    using Voices = std::vector<std::pair<VoiceId, Live>>;
    Voices::const_iterator Slot(VoiceId voice) const;  // the first at or after the id
    Live* Find(VoiceId voice);
    const Live* Find(VoiceId voice) const;

    // A long run records thousands of plays; a vector would copy them all whenever it grew,
    // in the middle of some frame.
    std::deque<PlayRecord> plays_;
    Voices voices_;
    VoiceId nextVoice_ = 1;
    size_t voiceUpdates_ = 0;
    double clock_ = 0;
    float masterGain_ = 1;
    bool paused_ = false;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerForward_{0, 0, 1};
};

}  // namespace pm
