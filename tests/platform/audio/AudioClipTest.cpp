// WAV parsing and loading clips by resource path.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// Builds WAV files in memory and checks how they are parsed and how clips loaded by path are
// cached. The builders nest: Le writes the low bytes of a number, least significant first, so
// Le(0x1234, 2) gives 34 12; Chunk puts an id and size before a body, and Riff wraps the finished
// chunks. Parser tests hand the bytes straight to FromWav, while loading tests write them below a
// temporary resource root. The fixtures capture the log, because a rejected file must show up as a
// warning as well as a null clip.
std::string Le(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

std::string Chunk(const std::string& id, const std::string& body, bool pad = true) {
    // The size field counts the body without its pad byte: "abc" is stored with size 3 but takes
    // 12 bytes in total, 8 of header, 3 of body and 1 of padding.
    std::string c = id + Le(static_cast<uint32_t>(body.size()), 4) + body;
    if (pad && body.size() % 2) c.push_back('\0');
    return c;
}

std::string Fmt(int channels, int rate, int bits, int format = 1) {
    // Bytes in one frame, from which the byte rate follows: 16-bit mono at 22050 Hz has align 2
    // and 44100 bytes a second.
    int align = channels * bits / 8;
    return Chunk("fmt ", Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) +
                             Le(align, 2) + Le(bits, 2));
}

std::string Riff(const std::string& chunks) {
    // The RIFF size covers the 4 bytes of "WAVE" and the chunks, but not the 8 bytes of id and
    // size before them.
    return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string out;
    // Negative samples are written in two's complement: -7 becomes 0xFFF9, stored as F9 FF.
    for (int16_t s : samples) out += Le(static_cast<uint16_t>(s), 2);
    return out;
}

class AudioClipTest : public ::testing::Test {
protected:
    // Warnings are provoked on purpose here, so they are kept off stderr; the destructor turns the
    // echo back on for tests that follow. Capturing goes on regardless.
    AudioClipTest() { Log::SetEchoToStderr(false); }
    ~AudioClipTest() override { Log::SetEchoToStderr(true); }
    LogCapture log;
};

TEST_F(AudioClipTest, ReadsPcmInItsCommonShapes) {
    const std::vector<int16_t> mono{0, 1000, -1000, 32767, -32768};
    // The outer format tag is 0xFFFE and the real one, 1 for PCM, sits in the first two bytes of
    // the sub-format. The other 14 bytes are filler, so the parser must accept the clip without
    // matching them.
    std::string extensible =
        Chunk("fmt ", Le(0xFFFE, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2) +
                          Le(22, 2) + Le(16, 2) + Le(0x4, 4) + Le(1, 2) + std::string(14, 'x'));
    struct Case {
        const char* what;
        std::string bytes;
        int rate, channels;
        std::vector<int16_t> samples;
    };
    // The 8-bit case expects (value - 128) * 256, so 0, 128 and 255 become -32768, 0 and 32512;
    // its string needs a length because it starts with a zero byte. In the last case three 16-bit
    // samples are 6 bytes, one stereo frame of 4 and 2 left over, which leaves {1, 2}.
    const Case cases[] = {
        {"16-bit mono", Riff(Fmt(1, 22050, 16) + Chunk("data", Pcm16(mono))), 22050, 1, mono},
        {"8-bit stereo is unsigned around 128",
         Riff(Fmt(2, 11025, 8) + Chunk("data", std::string("\x00\x80\xFF\x80", 4))),
         11025,
         2,
         {-32768, 0, 32512, 0}},
        {"odd-sized chunks before and after are skipped with their pad byte",
         Riff(Chunk("LIST", "abc") + Fmt(1, 44100, 16) + Chunk("fact", "z") +
              Chunk("data", Pcm16({7, -7}))),
         44100,
         1,
         {7, -7}},
        {"the data chunk may come first",
         Riff(Chunk("data", Pcm16({5})) + Fmt(1, 8000, 16)),
         8000,
         1,
         {5}},
        {"extensible format with a PCM sub-format",
         Riff(extensible + Chunk("data", Pcm16({1, 2, 3}))),
         8000,
         1,
         {1, 2, 3}},
        {"a stray byte that is not a whole frame is dropped",
         Riff(Fmt(2, 8000, 16) + Chunk("data", Pcm16({1, 2, 3}))),
         8000,
         2,
         {1, 2}},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav("Sounds/Test", c.bytes);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->name(), "Sounds/Test");
        EXPECT_EQ(clip->sampleRate(), c.rate) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->samples(), c.samples) << c.what;
        EXPECT_EQ(clip->frames(), c.samples.size() / c.channels) << c.what;
    }
    // Holds for the whole table: even the dropped partial frame must not cause a warning.
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0);
}

TEST_F(AudioClipTest, LengthIsFramesOverRate) {
    // 100 samples over 2 channels are 50 frames, and at 100 frames a second that is 0.5 s.
    // Dividing samples by rate would give 1.0.
    auto clip = AudioClip::FromWav(
        "x", Riff(Fmt(2, 100, 16) + Chunk("data", Pcm16(std::vector<int16_t>(50 * 2)))));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(AudioClipTest, DataCutShortKeepsTheWholeFramesThatArrived) {
    std::string whole = Riff(Fmt(1, 8000, 16) + Chunk("data", Pcm16({1, 2, 3, 4})));
    // The chunk still announces 8 bytes but only 5 arrive: two whole samples and half of the
    // third.
    auto clip = AudioClip::FromWav("Sounds/Cut", whole.substr(0, whole.size() - 3));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Sounds/Cut"));
}

TEST_F(AudioClipTest, BrokenFilesYieldNullAndNameTheSound) {
    // 48 bytes long: 12 of RIFF header, 24 of format chunk, 12 of data chunk. Cutting at 20 leaves
    // the format chunk's id and size without a body, and cutting at 30 leaves 10 of its 16 body
    // bytes.
    std::string good = Riff(Fmt(1, 8000, 16) + Chunk("data", Pcm16({1, 2})));
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a wav", "ID3\x03 this is an mp3, honest"},
        {"cut inside the header", good.substr(0, 20)},
        {"cut inside the format chunk", good.substr(0, 30)},
        {"no data chunk", Riff(Fmt(1, 8000, 16))},
        {"no format chunk", Riff(Chunk("data", Pcm16({1})))},
        {"float samples", Riff(Fmt(1, 8000, 32, 3) + Chunk("data", Pcm16({1, 2})))},
        {"24-bit", Riff(Fmt(1, 8000, 24) + Chunk("data", "abc"))},
        {"three channels", Riff(Fmt(3, 8000, 16) + Chunk("data", Pcm16({1, 2, 3})))},
        {"zero sample rate", Riff(Fmt(1, 0, 16) + Chunk("data", Pcm16({1})))},
    };
    for (const auto& [what, bytes] : cases) {
        // A capture of its own for each case, so a warning from an earlier one cannot satisfy the
        // check.
        LogCapture one;
        EXPECT_FALSE(AudioClip::FromWav("Sounds/Broken", bytes)) << what;
        EXPECT_TRUE(one.Contains(LogLevel::WARNING, "Sounds/Broken")) << what;
    }
}

class LoadClipTest : public AudioClipTest {
protected:
    // The old root is saved before SetRoot replaces it. The clip cache outlives a single test, so
    // it is cleared on the way in and out.
    LoadClipTest() : oldRoot_(Resources::root()) {
        Resources::SetRoot(dir.path());
        std::filesystem::create_directories(dir.path() / "Sounds");
        ClearClipCache();
    }
    ~LoadClipTest() override {
        Resources::SetRoot(oldRoot_);
        ClearClipCache();
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before a following LoadClip.
        std::ofstream(dir.path() / "Sounds" / (name + ".wav"), std::ios::binary) << bytes;
    }
    test::TempDir dir;

private:
    std::filesystem::path oldRoot_;
};

TEST_F(LoadClipTest, LoadsByResourcePathOnce) {
    Write("NPC Spawn", Riff(Fmt(1, 8000, 16) + Chunk("data", Pcm16({1, 2, 3}))));
    auto clip = LoadClip("Sounds/NPC Spawn");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/NPC Spawn");
    EXPECT_EQ(clip->frames(), 3u);
    // Shared from then on, even if the file changes under us.
    Write("NPC Spawn", "garbage");
    // Compares pointers: the same clip object must come back. A second read would meet the garbage
    // and give null.
    EXPECT_EQ(LoadClip("Sounds/NPC Spawn"), clip);
}

TEST_F(LoadClipTest, MissingAndBrokenFilesAreLoggedOnceWithTheirPath) {
    Write("Broken", "RIFF....WAVEjunk");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(LoadClip("Sounds/Missing"));
        EXPECT_FALSE(LoadClip("Sounds/Broken"));
    }
    EXPECT_FALSE(LoadClip("../outside"));
    // Seven calls but three warnings, one for each distinct path: failures are remembered just as
    // loaded clips are.
    EXPECT_EQ(log.Count(LogLevel::WARNING), 3);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Sounds/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Sounds/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "../outside"));
}

TEST_F(LoadClipTest, AnotherAssetsFolderIsReadAfresh) {
    Write("Beep", Riff(Fmt(1, 8000, 16) + Chunk("data", Pcm16({1}))));
    ASSERT_TRUE(LoadClip("Sounds/Beep"));
    test::TempDir other;
    Resources::SetRoot(other.path());
    // The new root has no such file, so a clip here could only come from the cache filled under
    // the old root.
    EXPECT_FALSE(LoadClip("Sounds/Beep"));
}

}  // namespace
}  // namespace pm
