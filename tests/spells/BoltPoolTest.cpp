// The engine's spare bolts: a volley cast after the level's start builds nothing and
// allocates nothing, and a bolt put away reads as destroyed and flies again as a new one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Engine.h"
#include "game/ids/ObjectIds.h"
#include "platform/audio/AudioDevice.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "spells/SpellFactory.h"
#include "support/AllocationCounter.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

// A mixer with a fixed set of voices, as a sound card has: the recording device keeps a log
// of every sound, which is the test's own allocation, not the game's.
class FixedVoicesDevice : public AudioDevice {
public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings&) override {
        if (!clip) return 0;
        next_ = next_ % VOICES + 1;
        playing_[next_ - 1] = true;
        return next_;
    }
    void Stop(VoiceId voice) override {
        if (voice >= 1 && voice <= VOICES) playing_[voice - 1] = false;
    }
    bool IsPlaying(VoiceId voice) const override {
        return voice >= 1 && voice <= VOICES && playing_[voice - 1];
    }
    void SetVoiceVolume(VoiceId, float) override {}
    void SetVoicePosition(VoiceId, const glm::vec3&) override {}
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void SetMasterGain(float) override {}
    void PauseAll() override {}
    void ResumeAll() override {}
    void Update(double) override {}

private:
    static constexpr VoiceId VOICES = 256;
    VoiceId next_ = 0;
    bool playing_[VOICES] = {};
};

// A 30 x 30 open arena (level 1 of the small configuration made larger), the player in a
// corner, and a row of standing casters with a fire bolt each, all aimed the same way so
// that no two bolts meet.
class BoltPoolTest : public test::CharacterFixture {
protected:
    static constexpr int CASTERS = 24;

    void SetUp() override {
        nlohmann::json config = nlohmann::json::parse(test::SmallConfigText());
        config["levels"][1]["size"] = {{"x", 15}, {"y", 15}};
        config["levels"][1]["start"] = {{"x", 1}, {"y", 1}};
        Config::Instance()->LoadFromText(config.dump());
        Build();
        scene.Module<Audio>().SetDevice(std::make_unique<FixedVoicesDevice>());
        StartLevel();
    }
    void StartLevel() {
        engine->SetStartLevel(1, 0);
        if (level()) engine->LoadLevelSection(1, 0);
        Step();
        SkipIntro();
        guns.clear();
        for (int x = 3; x < 3 + CASTERS; ++x)
            guns.push_back(SpellFactory::CreateSpell(SpellType::FIREBOLT, AddEnemy({x, 25})));
        Step();
    }
    void Volley() {
        for (const std::shared_ptr<Spell>& gun : guns) {
            gun->cooldown = 1;
            engine->combat.Attack(gun.get(), {}, {0, -1}, gun->owner.get());
        }
    }
    size_t Spares() const { return engine->bolts.spareCount(ObjectIds::FIREBOLT); }
    size_t BoltsInPlay() { return scene.FindObjectsOfType<SpellBehaviour>().size(); }

    std::vector<std::shared_ptr<Spell>> guns;
};

TEST_F(BoltPoolTest, AVolleyAfterTheLevelsStartAllocatesNothing) {
    // The first bolt cast settles the bolts' cube; the next level's start builds the spares
    // whole.
    Volley();
    StepSeconds(3);
    ASSERT_EQ(BoltsInPlay(), 0u);
    StartLevel();
    ASSERT_GE(Spares(), static_cast<size_t>(CASTERS));
    size_t quiet = 0;
    {
        test::AllocationCounter counter;
        Step(2);
        quiet = counter.count();
    }
    size_t casting = 0, frames = 0;
    {
        test::AllocationCounter counter;
        Volley();
        casting = counter.count();
        Step(2);
        frames = counter.count() - casting;
    }
    EXPECT_EQ(BoltsInPlay(), static_cast<size_t>(CASTERS));
    EXPECT_EQ(casting, 0u);
    EXPECT_EQ(frames, quiet) << "the volley's first two frames against two without it";
}

// Put away, a bolt reads as destroyed (its references, the scene's count); cast again when
// its turn comes, it is the same object, flying and hitting as a new one.
TEST_F(BoltPoolTest, ABoltPutAwayReadsAsDestroyedAndFliesAgain) {
    NPC* target = level()->AddNPC(NPCType::ENEMY1, true, {3, 22}, 1, std::nullopt, false);
    Step();
    target->maxHp = target->hp = 1e6f;
    const size_t spares = Spares();
    SceneObject& hub = engine->sceneObject();
    auto castAndLand = [&] {
        const float hp = target->hp;
        guns[0]->cooldown = 1;
        engine->combat.Attack(guns[0].get(), {}, {0, -1}, guns[0]->owner.get());
        SceneObject* bolt = hub.child(hub.childCount() - 1);
        EXPECT_EQ(Spares(), spares - 1);
        Ref<SceneObject> ref(bolt);
        StepSeconds(0.5);
        EXPECT_LT(target->hp, hp) << "the bolt hit";
        EXPECT_FALSE(ref) << "put away, it reads as destroyed";
        EXPECT_EQ(BoltsInPlay(), 0u);
        EXPECT_EQ(Spares(), spares);
        return bolt;
    };
    SceneObject* first = castAndLand();
    for (size_t k = 1; k < spares; ++k) castAndLand();
    EXPECT_EQ(castAndLand(), first) << "each spare in turn, the first again after the last";
}

}  // namespace
}  // namespace pm
