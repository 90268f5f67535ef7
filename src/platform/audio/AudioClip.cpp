/*
 * Turns WAV bytes or generated samples into clips of interleaved 16-bit sound, and caches the
 * clips loaded by path. FromWav walks the chunks, has ReadFormat check the format chunk, and hands
 * the sample bytes to Decode only when both chunks were found. Every refusal logs a warning and
 * yields null. LoadClip adds a cache shared by the whole program, which remembers failures as well
 * as clips.
 */
#include "platform/audio/AudioClip.h"

#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace pm {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Far above any sound we ship; a header claiming more is damaged.
constexpr int MAX_SAMPLE_RATE = 384000;

// Little-endian: bytes 44 AC (hex) give 0xAC44, or 44100. The casts through uint8_t keep bytes
// above 0x7F from being sign-extended. The caller must ensure that at + 1 is within the view.
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Gives the format only when Decode can handle it; otherwise `why` holds the reason for the
// caller's warning.
std::optional<WavFormat> ReadFormat(std::string_view chunk, std::string& why) {
    if (chunk.size() < 16) {
        why = "format chunk too short";
        return std::nullopt;
    }
    // These fields lie within the 16 bytes checked above. A rate too large for int comes out
    // negative and is refused below with the zero rate.
    WavFormat f{U16(chunk, 0), U16(chunk, 2), static_cast<int>(U32(chunk, 4)), U16(chunk, 14)};
    // WAVE_FORMAT_EXTENSIBLE carries the real format in the first two bytes of its GUID.
    if (f.format == FORMAT_EXTENSIBLE && chunk.size() >= 26) f.format = U16(chunk, 24);
    if (f.format != FORMAT_PCM)
        why = "not PCM (format " + std::to_string(f.format) + ")";
    else if (f.channels != 1 && f.channels != 2)
        why = std::to_string(f.channels) + " channels (mono or stereo only)";
    else if (f.bits != 8 && f.bits != 16)
        why = std::to_string(f.bits) + "-bit samples (8 or 16 only)";
    else if (f.sampleRate <= 0 || f.sampleRate > MAX_SAMPLE_RATE)
        why = "sample rate " + std::to_string(f.sampleRate);
    else
        return f;
    return std::nullopt;
}

std::vector<int16_t> Decode(const WavFormat& f, std::string_view data) {
    // ReadFormat admits only 1 or 2 channels of 8 or 16 bits, so this is never zero. Dividing
    // first drops a partial last frame: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames, so 4
    // samples, and 2 bytes are left out.
    const size_t bytesPerFrame = static_cast<size_t>(f.channels * f.bits / 8);
    const size_t count = data.size() / bytesPerFrame * static_cast<size_t>(f.channels);
    std::vector<int16_t> out(count);
    // An 8-bit sample is one byte, so i indexes it directly: 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512. A 16-bit sample starts at byte 2 * i.
    for (size_t i = 0; i < count; ++i) {
        if (f.bits == 8)  // unsigned, centred on 128
            out[i] = static_cast<int16_t>((static_cast<uint8_t>(data[i]) - 128) * 256);
        else
            out[i] = static_cast<int16_t>(U16(data, 2 * i));
    }
    return out;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<int16_t> samples) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Log::Warning("sound \"" + name + "\": unsupported format (" + std::to_string(sampleRate) +
                     " Hz, " + std::to_string(channels) + " channels)");
        return nullptr;
    }
    // Drops a trailing partial frame, so 5 stereo samples become 4 and frames() is exact.
    samples.resize(samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels));
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels,
                                             std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        Log::Warning("sound \"" + name + "\" cannot be read: " + why);
        return nullptr;
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a RIFF/WAVE file");

    std::optional<WavFormat> format;
    std::optional<std::string_view> data;
    bool cutShort = false;
    // The RIFF size is often wrong in files from streaming writers; walk the bytes we have.
    size_t at = 12;
    // The two chunks may come in either order, since decoding waits until after the loop; other
    // chunks are stepped over.
    while (at + 8 <= bytes.size() && !(format && data)) {
        std::string_view id = bytes.substr(at, 4);
        size_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        size_t available = bytes.size() - body;
        // The declared size is not relied on: clamping it to the bytes present keeps the views
        // below in range.
        if (size > available) {
            cutShort = true;
            size = available;
        }
        if (id == "fmt ") {
            std::string why;
            format = ReadFormat(bytes.substr(body, size), why);
            if (!format) return fail(why);
        } else if (id == "data") {
            data = bytes.substr(body, size);
        }
        // A 5-byte chunk advances by 6. If the last pad byte is absent, this lands one past the
        // end and the loop condition stops the walk.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (cutShort) Log::Warning("sound \"" + name + "\" is cut short; playing what is there");
    return std::make_shared<const AudioClip>(std::move(name), format->sampleRate, format->channels,
                                             Decode(*format, *data));
}

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AudioClip> LoadClip(const std::string& path) {
    constexpr const char* EXT = ".wav";
    // Keyed by the file, so a changed assets folder never serves a clip from the old one.
    const std::string& key = Resources::FileKey(path, EXT);
    auto& cache = ClipCache();
    // A stored null is a hit too, so a failed file is not tried again until ClearClipCache.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (auto bytes = Resources::LoadBytes(path, EXT)) clip = AudioClip::FromWav(path, *bytes);
    cache[key] = clip;  // a miss is remembered too, so it is logged once
    return clip;
}

// Only the cache's own references go: a clip still held elsewhere stays alive, and the next
// LoadClip of its path builds a separate one.
void ClearClipCache() {
    ClipCache().clear();
}

}  // namespace pm
