// The OpenAL device on OpenAL Soft's null output (no sound card, nothing heard): voices start,
// end by themselves and give their sources back, pause holds them, the pool has an end, clips
// are uploaded once; and a device that cannot open is a warning, not a crash.
#include "platform/backend/sdl/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"

namespace pm {
namespace {

using namespace std::chrono_literals;

// Every sample has the same value, so the clip's length is what matters to these tests. The sample
// count is seconds times RATE: 0.2 s at 22050 Hz gives 4410 samples in one channel. OpenAL places
// mono buffers in space and leaves stereo ones unplaced, so the position checks need the single
// channel.
std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds) {
    constexpr int RATE = 22050;
    return AudioClip::Create(name, RATE, 1,
                             std::vector<int16_t>(static_cast<size_t>(seconds * RATE), 1000));
}

class OpenALAudioDeviceTest : public ::testing::Test {
protected:
    // Never a real sound card: a test must not make noise on a developer's machine.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    // Without a device the test is skipped rather than failed. GoogleTest still calls TearDown
    // after a skip in SetUp, where resetting the null pointer does nothing.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        device = OpenALAudioDevice::Open();
        if (!device) GTEST_SKIP() << "OpenAL Soft's null output did not open";
    }
    void TearDown() override {
        // The device closes while the echo is still off, so whatever it logs on the way out stays
        // off the test's output.
        device.reset();
        Log::SetEchoToStderr(true);
    }

    // Updates as a frame loop would until the voice has ended; false if it plays on past the
    // deadline (far beyond any clip these tests play).
    bool PlaysOut(VoiceId voice) {
        // A steady clock keeps the deadline right even if the system time is changed during the
        // wait.
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (device->IsPlaying(voice)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
            device->Update(0.005);
        }
        // A voice that has stopped playing still counts as active until it is reclaimed. This last
        // Update does that, so callers can expect the count to have dropped once PlaysOut returns
        // true.
        device->Update(0.005);
        return true;
    }

    // Waits, without a frame's Update, until none of `voices` plays; false past the deadline.
    bool EndWithoutUpdates(const std::vector<VoiceId>& voices) {
        auto deadline = std::chrono::steady_clock::now() + 3s;
        // One voice still playing is enough to keep waiting. With no Update here, the ended voices
        // keep their places in the pool, which is the state the full-pool test needs.
        auto playing = [&] {
            for (VoiceId v : voices)
                if (device->IsPlaying(v)) return true;
            return false;
        };
        while (playing()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    std::unique_ptr<OpenALAudioDevice> device;
    std::shared_ptr<const AudioClip> blip = Tone("Sounds/Blip", 0.02);
    std::shared_ptr<const AudioClip> hum = Tone("Sounds/Hum", 0.2);
};

TEST_F(OpenALAudioDeviceTest, AOneShotPlaysThroughAndGivesItsSourceBack) {
    VoiceId first = device->Play(blip, {});
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_EQ(device->activeVoiceCount(), 1);
    ASSERT_TRUE(PlaysOut(first));
    EXPECT_EQ(device->activeVoiceCount(), 0);

    VoiceId second = device->Play(blip, {});
    EXPECT_NE(second, 0u);
    // An old id must stay dead after its source is handed to a new voice. Otherwise code holding
    // the first id could stop or move the second sound by mistake.
    EXPECT_NE(second, first) << "ids are never reused, though the source is";
    EXPECT_FALSE(device->IsPlaying(first));
}

TEST_F(OpenALAudioDeviceTest, NothingPlaysWithoutSound) {
    EXPECT_EQ(device->Play(nullptr, {}), 0u);
    EXPECT_EQ(device->Play(AudioClip::Create("Sounds/Empty", 22050, 1, {}), {}), 0u);
    EXPECT_EQ(device->activeVoiceCount(), 0);
    // Zero is what a refused Play returns, so callers may pass it straight to Stop. An id that was
    // never given out is ignored in the same way.
    device->Stop(0);
    device->Stop(12345);
    EXPECT_FALSE(device->IsPlaying(12345));
}

TEST_F(OpenALAudioDeviceTest, WhilePausedNoVoiceAdvancesOrEnds) {
    VoiceId early = device->Play(hum, {});
    device->PauseAll();
    VoiceId late = device->Play(blip, {});
    ASSERT_NE(late, 0u) << "a voice started while paused waits for the resume";
    // The null output runs in real time, so 300 ms would finish both the 200 ms hum and the 20 ms
    // blip if the pause did not hold them.
    std::this_thread::sleep_for(300ms);  // longer than either clip
    device->Update(0.3);
    EXPECT_TRUE(device->IsPlaying(early));
    EXPECT_TRUE(device->IsPlaying(late));
    EXPECT_EQ(device->activeVoiceCount(), 2);

    device->ResumeAll();
    EXPECT_TRUE(PlaysOut(early));
    EXPECT_TRUE(PlaysOut(late));
    EXPECT_EQ(device->activeVoiceCount(), 0);
}

TEST_F(OpenALAudioDeviceTest, ThePoolEndsAtMaxVoicesAndStoppingFreesOne) {
    VoiceSettings looping;
    // Looping voices never end by themselves, so the pool is really full when the extra Play below
    // is refused, however slowly the loop above it ran.
    looping.loop = true;
    std::vector<VoiceId> voices;
    for (int i = 0; i < OpenALAudioDevice::MAX_VOICES; ++i) {
        voices.push_back(device->Play(hum, looping));
        ASSERT_NE(voices.back(), 0u) << "voice " << i;
    }
    EXPECT_EQ(device->Play(blip, {}), 0u);

    // The neighbour is checked as well, since stopping one voice must not touch another's source.
    // The freed place then goes to the blip and the count is back at the maximum.
    device->Stop(voices[5]);
    EXPECT_FALSE(device->IsPlaying(voices[5]));
    EXPECT_TRUE(device->IsPlaying(voices[6]));
    VoiceId next = device->Play(blip, {});
    EXPECT_NE(next, 0u);
    EXPECT_EQ(device->activeVoiceCount(), OpenALAudioDevice::MAX_VOICES);
}

TEST_F(OpenALAudioDeviceTest, AFullPoolOfEndedOneShotsMakesRoomWithoutWaitingForAFrame) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < OpenALAudioDevice::MAX_VOICES; ++i) {
        voices.push_back(device->Play(blip, {}));
        ASSERT_NE(voices.back(), 0u);
    }
    // They end, and no Update reclaims them.
    ASSERT_TRUE(EndWithoutUpdates(voices));
    // None of the voices is playing, yet all are still counted because no Update has run. The Play
    // that follows therefore has to reclaim an ended voice itself instead of refusing.
    EXPECT_EQ(device->activeVoiceCount(), OpenALAudioDevice::MAX_VOICES);
    EXPECT_NE(device->Play(blip, {}), 0u);
}

TEST_F(OpenALAudioDeviceTest, AClipIsUploadedOnceAndDroppedWhenNobodyHoldsIt) {
    VoiceId a = device->Play(hum, {});
    VoiceId b = device->Play(hum, {});
    VoiceId c = device->Play(blip, {});
    // Three voices but two clips: both hum voices share one buffer.
    EXPECT_EQ(device->bufferCount(), 2);

    device->Stop(a);
    // The test gives up its own reference, leaving the playing voice b as the reason to keep the
    // hum's buffer. Deleting a buffer that is attached to a source is an error in OpenAL, so it
    // must outlive that voice.
    hum.reset();
    device->Update(0);
    EXPECT_EQ(device->bufferCount(), 2) << "a voice still plays it";
    device->Stop(b);
    device->Stop(c);
    device->Update(0);
    EXPECT_EQ(device->bufferCount(), 1) << "the blip is still held by the test";
}

TEST_F(OpenALAudioDeviceTest, FlatVoicesPlayAtTheListenerAndSpatialOnesWhereTheyAre) {
    VoiceSettings flat;
    flat.spatialBlend = 0.2f;
    flat.position = {5, 0, 5};
    VoiceSettings spatial;
    spatial.spatialBlend = 1;
    spatial.position = {1, 2, 3};
    spatial.minDistance = 2;
    spatial.maxDistance = 40;
    spatial.rolloff = AudioRolloff::LINEAR;
    spatial.volume = 0.5f;
    spatial.loop = true;
    VoiceId still = device->Play(hum, flat);
    VoiceId moving = device->Play(hum, spatial);
    ASSERT_NE(still, 0u);
    ASSERT_NE(moving, 0u);
    // Both voices are moved after they start. The flat one must stay at the listener despite the
    // new position, and the spatial one must report {4, 0, -2} rather than the {1, 2, 3} it
    // started with.
    device->SetVoicePosition(still, {9, 9, 9});
    device->SetVoicePosition(moving, {4, 0, -2});
    device->SetMasterGain(0.25f);

    // The remaining checks ask OpenAL itself instead of the device's own records, so they need the
    // device's context to be current.
    const ALuint sources[2] = {device->sourceOf(still), device->sourceOf(moving)};
    ALint relative = 0, model = 0, looping = 0;
    ALfloat pos[3], reference = 0, maxDistance = 0, gain = 0, listenerGain = 0;

    alGetSourcei(sources[0], AL_SOURCE_RELATIVE, &relative);
    alGetSourcefv(sources[0], AL_POSITION, pos);
    EXPECT_EQ(relative, AL_TRUE);
    EXPECT_EQ(glm::vec3(pos[0], pos[1], pos[2]), glm::vec3(0));

    alGetSourcei(sources[1], AL_SOURCE_RELATIVE, &relative);
    alGetSourcefv(sources[1], AL_POSITION, pos);
    alGetSourcef(sources[1], AL_REFERENCE_DISTANCE, &reference);
    alGetSourcef(sources[1], AL_MAX_DISTANCE, &maxDistance);
    alGetSourcef(sources[1], AL_GAIN, &gain);
    alGetSourcei(sources[1], AL_LOOPING, &looping);
    EXPECT_EQ(relative, AL_FALSE);
    EXPECT_EQ(glm::vec3(pos[0], pos[1], pos[2]), OpenALAudioDevice::ToOpenAL({4, 0, -2}));
    EXPECT_EQ(reference, 2.0f);
    EXPECT_EQ(maxDistance, 40.0f);
    // The source keeps its own volume of 0.5. The master gain of 0.25 is set on the listener, and
    // OpenAL multiplies the two when mixing.
    EXPECT_EQ(gain, 0.5f);
    EXPECT_EQ(looping, AL_TRUE);
    // A distance model per source is an extension; core OpenAL has a single model for the whole
    // context. Where it is absent there is nothing to query, so the check is left out.
    if (alIsExtensionPresent("AL_EXT_SOURCE_DISTANCE_MODEL")) {
        alGetSourcei(sources[1], AL_DISTANCE_MODEL, &model);
        EXPECT_EQ(model, AL_LINEAR_DISTANCE_CLAMPED);
    }
    alGetListenerf(AL_GAIN, &listenerGain);
    EXPECT_EQ(listenerGain, 0.25f);
}

TEST(OpenALSpaceTest, ASoundOnTheListenersRightIsOnOpenALsRight) {
    // Our objects face +z with +x on their right; OpenAL's listener has its right at
    // forward x up. Whatever the turn, the mirrored right must be OpenAL's right.
    for (float degrees : {0.0f, 90.0f, 137.0f, -45.0f}) {
        // The right-hand rotation applies first: a 30 degree tilt about x, then the turn about y.
        // The tilt makes up differ from the world's y axis, so a conversion that is right only for
        // a level listener would fail.
        glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
        glm::vec3 forward = OpenALAudioDevice::ToOpenAL(turn * glm::vec3(0, 0, 1));
        glm::vec3 up = OpenALAudioDevice::ToOpenAL(turn * glm::vec3(0, 1, 0));
        glm::vec3 right = OpenALAudioDevice::ToOpenAL(turn * glm::vec3(1, 0, 0));
        // The cross product shows the handedness. For an unturned listener without mirroring, (0,
        // 0, 1) x (0, 1, 0) is (-1, 0, 0), the opposite of our right (1, 0, 0). Mirroring one axis
        // is what makes the two agree.
        glm::vec3 alRight = glm::cross(forward, up);
        EXPECT_NEAR(glm::distance(right, alRight), 0.0f, 1e-5f) << degrees << " degrees";
    }
}

TEST(OpenALAudioDeviceDeathTest, WithoutAnyOutputItWarnsOnceAndGivesNoDevice) {
    // A fresh process: OpenAL Soft reads its driver list once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so its environment changes do not reach the other tests.
    // Failed expectations in there would not be reported by the parent, so the verdict is gathered
    // into one bool and returned as the exit code.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            setenv("ALSOFT_LOGLEVEL", "0", 1);
            Log::SetEchoToStderr(false);
            LogCapture log;
            auto device = OpenALAudioDevice::Open();
            bool ok = !device && log.Count(LogLevel::WARNING) == 1 &&
                      log.Count(LogLevel::ERROR) == 0 && log.Contains("sound device");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pm
