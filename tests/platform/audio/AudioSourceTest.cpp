// Sources on the headless device: one-shots, looping voices, master volume, following.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Drives audio sources in a small scene and reads the results from a device that records plays and
// voices. A test sets fields on the source, calls Play or PlayOneShot, and steps the scene; later
// changes of position or volume reach running voices only through such a step. The device keeps
// the history of started plays apart from the voices still running, so tests can tell a sound that
// never started from one that has ended. Tone makes clips at 1000 samples a second, so 0.5 s is
// 500 samples, and their lengths set the step times used below.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
    constexpr int RATE = 1000;
    return AudioClip::Create(name, RATE, 1,
                             std::vector<int16_t>(static_cast<size_t>(seconds * RATE), 100));
}

class AudioSourceTest : public test::SceneFixture {
protected:
    // The scene owns the object and the component; the fixture's raw pointers are valid only until
    // a test destroys them.
    AudioSourceTest() {
        emitter = scene.CreateObject("Engine");
        source = emitter->AddComponent<AudioSource>();
    }
    // Fetched anew on each call, since SetDevice replaces the device and a stored reference would
    // go stale. The installed device must be a recording one.
    RecordingAudioDevice& device() { return *audio().recording(); }
    Audio& audio() { return scene.Module<Audio>(); }

    std::shared_ptr<const AudioClip> beep = Tone("Sounds/Beep", 0.5f);
    std::shared_ptr<const AudioClip> burn = Tone("Sounds/Area Burn", 1.0f);
    SceneObject* emitter;
    AudioSource* source;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    source->volume = 0.5f;
    Step();
    source->PlayOneShot(beep);
    source->PlayOneShot(beep, 0.5f);
    auto plays = device().PlaysOf("Sounds/Beep");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "Engine");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].frame, Time::frameCount());
    EXPECT_NE(plays[0].voice, plays[1].voice);
    EXPECT_EQ(device().playingCount(), 2u);  // the second did not cut the first
    EXPECT_FALSE(source->isPlaying());       // one-shots are not the source's own clip
    // Just past the 0.5 s of the clip, so both voices have run out.
    StepSeconds(0.55);
    EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrFromASourceSwitchedOff) {
    source->PlayOneShot(nullptr);
    source->Play();  // no clip set
    source->SetEnabled(false);
    source->PlayOneShot(beep);
    // Enabled again so that the next attempts are refused because of the inactive object alone.
    source->SetEnabled(true);
    emitter->SetActive(false);
    source->PlayOneShot(beep);
    source->clip = beep;
    source->Play();
    // Checks the history and not the running voices, so a sound that started and was cut at once
    // would also fail.
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(AudioSourceTest, OwnClipPlaysOnceAndPlayRestartsIt) {
    source->clip = beep;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.3);
    source->Play();
    EXPECT_EQ(device().CountPlays("Sounds/Beep"), 2);
    EXPECT_EQ(device().playingCount(), 1u);  // the restart replaced the first voice
    // 0.6 s after the first Play the original voice would be over, but the restarted one is only
    // 0.3 s in. Another 0.3 s takes it past its 0.5 s.
    StepSeconds(0.3);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopRunsUntilStopped) {
    source->clip = burn;
    source->loop = true;
    source->Play();
    // Three times the length of the clip, so the voice must have wrapped around to be still
    // running.
    StepSeconds(3);
    EXPECT_EQ(device().RunningLoops(), std::vector<std::string>{"Sounds/Area Burn"});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(device().plays().back().loop);
    source->Stop();
    EXPECT_FALSE(device().IsLoopRunning("Sounds/Area Burn"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceStarts) {
    // Set up as burning ground is: the clip is given right after the source is attached.
    auto* ground = scene.CreateObject("Firewall")->AddComponent<AudioSource>();
    ground->loop = true;
    ground->playOnAwake = true;
    ground->clip = burn;
    auto* silent = scene.CreateObject("Firewall")->AddComponent<AudioSource>();
    silent->loop = true;
    silent->playOnAwake = true;
    // Nothing may start inside AddComponent: loop, playOnAwake and clip are set after it returns
    // and would be missed. The start waits for the next step.
    EXPECT_TRUE(device().plays().empty());
    Step();
    EXPECT_EQ(device().RunningLoops(), std::vector<std::string>{"Sounds/Area Burn"});
    // Only the source with a clip has played; the one without is skipped quietly.
    EXPECT_EQ(device().plays().size(), 1u);
}

TEST_F(AudioSourceTest, EverythingASourcePlaysEndsWithItOrWhenItIsSwitchedOff) {
    struct Case {
        const char* what;
        // The four arguments cover what the cases act on; a case names just those it uses.
        std::function<void(Scene&, SceneObject& parent, SceneObject& obj, AudioSource&)> end;
    };
    const Case cases[] = {
        {"Stop", [](Scene&, SceneObject&, SceneObject&, AudioSource& s) { s.Stop(); }},
        {"object destroyed",
         [](Scene& sc, SceneObject&, SceneObject& o, AudioSource&) { sc.Destroy(&o); }},
        {"parent destroyed",
         [](Scene& sc, SceneObject& p, SceneObject&, AudioSource&) { sc.Destroy(&p); }},
        {"component destroyed",
         [](Scene& sc, SceneObject&, SceneObject&, AudioSource& s) { sc.Destroy(&s); }},
        {"component disabled",
         [](Scene&, SceneObject&, SceneObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"parent deactivated",
         [](Scene&, SceneObject& p, SceneObject&, AudioSource&) { p.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SceneObject* parent = scene.CreateObject("Level");
        // A Ref and not the raw pointer, because one of the cases destroys this object and the
        // cleanup at the end of the loop must notice.
        Ref<SceneObject> level(parent);
        SceneObject* obj = scene.CreateObject("NPC", parent);
        auto* s = obj->AddComponent<AudioSource>();
        s->clip = burn;
        s->loop = true;
        s->Play();
        s->PlayOneShot(beep);
        Step();
        // Confirms that the loop and the one-shot are both running first; without this the zero
        // checked below would prove nothing.
        ASSERT_EQ(device().playingCount(), 2u) << c.what;
        c.end(scene, *parent, *obj, *s);
        Step();
        EXPECT_EQ(device().playingCount(), 0u) << c.what;
        EXPECT_TRUE(device().RunningLoops().empty()) << c.what;
        // Removes what the case left behind, so the next one starts with no voices and its count
        // of 2 holds.
        scene.Destroy(level.get());  // null when the case destroyed it
        Step();
    }
}

TEST_F(AudioSourceTest, MasterVolumeZeroMutesEveryVoiceAndIsClamped) {
    source->clip = burn;
    source->loop = true;
    source->Play();
    audio().SetMasterVolume(0);
    source->PlayOneShot(beep, 0.8f);
    auto* npc = scene.CreateObject("NPC")->AddComponent<AudioSource>();
    npc->PlayOneShot(beep);
    EXPECT_FLOAT_EQ(device().masterGain(), 0.0f);  // also silences the loop already running
    const auto& plays = device().plays();
    ASSERT_EQ(plays.size(), 3u);
    // HeardVolume belongs to the moment a play started: the loop began before the mute and keeps
    // 1, while the two later plays have 0.
    EXPECT_FLOAT_EQ(plays[0].HeardVolume(), 1.0f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);  // the record keeps what was asked
    EXPECT_FLOAT_EQ(plays[1].HeardVolume(), 0.0f);
    EXPECT_FLOAT_EQ(plays[2].HeardVolume(), 0.0f);

    // The volume is held to the range 0 to 1: 2 becomes 1 and -1 becomes 0.
    audio().SetMasterVolume(2);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
    audio().SetMasterVolume(-1);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 0.0f);
    // A device installed later starts muted as well.
    audio().SetDevice(nullptr);
    EXPECT_FLOAT_EQ(device().masterGain(), 0.0f);
}

TEST_F(AudioSourceTest, VoicesFollowTheObjectAndTheSourceVolume) {
    source->spatialBlend = 1;
    source->minDistance = 2;
    source->maxDistance = 30;
    emitter->localPosition = {1, 0, 1};
    source->clip = burn;
    source->loop = true;
    source->Play();
    // Read without a step in between, so Play itself must pass on the position and the distance
    // settings.
    const auto& started = device().plays().back().settings;
    EXPECT_EQ(started.position, glm::vec3(1, 0, 1));
    EXPECT_FLOAT_EQ(started.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(started.minDistance, 2.0f);
    EXPECT_FLOAT_EQ(started.maxDistance, 30.0f);
    // Kept so that the same voice can be looked up after the move; the play record describes only
    // its start.
    VoiceId voice = device().plays().back().voice;
    emitter->localPosition = {4, 0, 5};
    source->volume = 0.25f;
    Step();
    ASSERT_TRUE(device().Voice(voice));
    EXPECT_EQ(device().Voice(voice)->position, glm::vec3(4, 0, 5));
    EXPECT_FLOAT_EQ(device().Voice(voice)->volume, 0.25f);
}

TEST_F(AudioSourceTest, AFrameSendsTheDeviceOnlyWhatChanged) {
    source->clip = burn;
    source->loop = true;
    source->Play();
    source->PlayOneShot(beep, 0.5f);
    const VoiceId loop = device().plays()[0].voice, shot = device().plays()[1].voice;
    Step(3);
    // The counter is never reset in this test, so the later figures are running totals.
    EXPECT_EQ(device().voiceUpdates(), 0u);  // they started where the source is
    emitter->localPosition = {2, 0, 0};
    Step(3);
    EXPECT_EQ(device().voiceUpdates(), 2u);  // both voices moved once
    // The volume reaches both voices, taking the total from 2 to 4. The one-shot keeps its own
    // scale, which makes it 0.5 * 0.5 = 0.25 while the loop gets 0.5.
    source->volume = 0.5f;
    Step();
    EXPECT_EQ(device().voiceUpdates(), 4u);
    ASSERT_TRUE(device().Voice(loop) && device().Voice(shot));
    EXPECT_EQ(device().Voice(loop)->position, glm::vec3(2, 0, 0));
    EXPECT_EQ(device().Voice(shot)->position, glm::vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(device().Voice(loop)->volume, 0.5f);
    EXPECT_FLOAT_EQ(device().Voice(shot)->volume, 0.25f);
    // A restart is a new voice, given where the source is then: nothing to send after it.
    source->Play();
    Step();
    EXPECT_EQ(device().voiceUpdates(), 4u);
}

TEST_F(AudioSourceTest, PausingHoldsEveryVoice) {
    source->PlayOneShot(beep);
    audio().SetPaused(true);
    // Four times the clip's length, so the voice survives only if its time stands still. After
    // resuming, 0.6 s is enough to finish all of its 0.5 s.
    StepSeconds(2);
    EXPECT_EQ(device().playingCount(), 1u);
    audio().SetPaused(false);
    StepSeconds(0.6);
    EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverTheRunningLoops) {
    source->clip = burn;
    source->loop = true;
    source->Play();
    source->PlayOneShot(beep);
    audio().SetDevice(std::make_unique<RecordingAudioDevice>());
    EXPECT_EQ(device().RunningLoops(), std::vector<std::string>{"Sounds/Area Burn"});
    EXPECT_EQ(device().plays().size(), 1u);  // the one-shot is not replayed
    // The source must have taken up the voice given by the new device; stopping with the old one
    // would leave the loop running.
    source->Stop();
    EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioSourceTest, ClipAtAPointOutlivesItsCause) {
    source->PlayOneShot(beep);
    audio().PlayClipAtPoint(beep, {3, 0, 3});
    scene.Destroy(emitter);
    Step();
    // The source's one-shot ends with the emitter, so the voice left is the one placed at the
    // point, which was also the last to start.
    EXPECT_EQ(device().playingCount(), 1u);
    EXPECT_EQ(device().plays().back().settings.position, glm::vec3(3, 0, 3));
}

}  // namespace
}  // namespace pm
