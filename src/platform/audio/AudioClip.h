// A sound clip held in memory as interleaved signed 16-bit samples, loaded from WAV by path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class AudioClip {
public:
    // A clip made in code (tests, generated tones); `samples` are interleaved by channel.
    // Null (and a logged warning) when the format is not one we play.
    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<int16_t> samples);
    // Parses a RIFF/WAVE file (PCM, 8 or 16 bit, mono or stereo). Null, with a warning that
    // names `name`, when the bytes are not such a file. A data chunk cut short keeps the
    // whole frames that are there.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::string_view bytes);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Seconds of sound.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

// The clip at resource path `path` ("Sounds/NPC Spawn" -> assets/Sounds/NPC Spawn.wav), read
// once and shared afterwards. A missing or broken file is logged once with its path and
// yields null every time.
std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
// Forgets every loaded clip (tests, or after the assets folder changed).
void ClearClipCache();

}  // namespace pm
