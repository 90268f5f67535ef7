// The game's sounds as the audio device hears them: one-shots overlap, and the stored mute
// silences everything, enemies included, from the first frame.
#include "sound/SoundController.h"

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/core/SettingsStore.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

class SoundControllerTest : public test::GameFixture {
protected:
    RecordingAudioDevice& device() { return *scene.Module<Audio>().recording(); }
};

TEST_F(SoundControllerTest, TwoQuickErrorsAreBothHeard) {
    Start();
    SoundController& sounds = *engine->soundController;
    sounds.PlaySound(SoundType::ERROR);
    Step();
    sounds.PlaySound(SoundType::ERROR);
    const auto plays = device().PlaysOf("Sounds/UI/error");
    ASSERT_EQ(plays.size(), 2u);
    // The second does not cut the first short.
    EXPECT_TRUE(device().IsPlaying(plays[0].voice));
    EXPECT_TRUE(device().IsPlaying(plays[1].voice));
}

TEST_F(SoundControllerTest, StoredMuteSilencesTheGameAndItsEnemies) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        test::TempDir dir;
        DataFolder::SetDefault(dir.path());
        SettingsStore(DataFolder::Default()).SetInt("Muted", muted ? 1 : 0);
        Scene s;
        FrameLoop l(s);
        test::FakeServices::Install(s);
        Engine* e = BuildGameScene(s);
        e->SetStartLevel(1, 0);
        // The intro, then the first enemy comes 2 s into the waves.
        for (int i = 0; i < 60 * 6; ++i) l.RunFrame(DT);
        RecordingAudioDevice& d = *s.Module<Audio>().recording();
        const auto start = d.PlaysOf("Sounds/UI/level_start");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(start[0].HeardVolume() == 0, muted);
        int enemySounds = 0;
        for (const auto& p : d.plays())
            if (p.clip.rfind("Sounds/NPC", 0) == 0) {
                ++enemySounds;
                EXPECT_EQ(p.HeardVolume() == 0, muted) << p.clip;
            }
        EXPECT_GT(enemySounds, 0);
        EXPECT_EQ(d.masterGain() == 0, muted);
    }
}

}  // namespace
}  // namespace pm
