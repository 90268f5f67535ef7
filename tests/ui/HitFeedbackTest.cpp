// What a change of health shows: numbers by kind over the character hit or healed, the
// flash, the shake and red edge of a hit on the player, the player's bar in figures and its
// low-health pulse; all of it held while the game is paused, none of it allocating.
#include "ui/HitFeedback.h"

#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "platform/core/DataFolder.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "spells/Spell.h"
#include "spells/SpellFactory.h"
#include "support/AllocationCounter.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

// Changes the health of characters and reads back what the player would see: numbers, flash,
// shake, red edge and health bar. A change goes in through ChangeHP or a spell's ApplyDamage, the
// effects then run on as the game steps, and the checks look at the resulting labels, material
// emission, camera shift and image colours. The plain tests of colours, figures and the allocation
// counter need no running game. The time scale is shared by the whole program, so the tests that
// stop it set it back to 1.
class HitFeedbackTest : public test::CharacterFixture {
protected:
    void SetUp() override { StartIn(1); }
    HitFeedback& feedback() { return *engine->hitFeedback; }
    // Finds the first live number over this character, or null. Entries are reused and a spent one
    // can still hold its old target, so live is tested first. With two live numbers on one
    // character only the first is found, which is why tests wait out LIFETIME between hits.
    const DamageNumbers::Entry* NumberOn(const Character& who) {
        for (const DamageNumbers::Entry& e : feedback().numbers().entries())
            if (e.live && e.target.get() == &who) return &e;
        return nullptr;
    }
    std::string HPText() { return feedback().playerHPText->text; }
    // Without a renderer or material this gives -1 in each channel, which fails both the "flashes"
    // check (above 0) and the "flash is over" check (exactly 0), so a missing material cannot pass
    // as a dark one.
    glm::vec3 Emission(const Character& c) {
        const MeshRenderer* r = c.sceneObject().GetComponent<MeshRenderer>();
        return r && r->material() ? r->material()->emission : glm::vec3(-1);
    }
};

TEST(FeedbackKindTest, EachKindHasItsOwnColourAndHealsWinOverTheirSource) {
    struct Case {
        float change;
        SpellType source;
        FeedbackKind want;
    };
    // The sign is decided before the source: FIREBOLT with -10 is FIRE, but with +5 it is HEAL. A
    // loss with no spell behind it is a plain HIT.
    for (Case c : {Case{-10, SpellType::FIREBOLT, FeedbackKind::FIRE},
                   Case{-1, SpellType::FIREWALL, FeedbackKind::FIRE},
                   Case{-10, SpellType::FREEZING_BOLT, FeedbackKind::ICE},
                   Case{-25, SpellType::NO_SPELL, FeedbackKind::HIT},
                   Case{25, SpellType::NO_SPELL, FeedbackKind::HEAL},
                   Case{5, SpellType::FIREBOLT, FeedbackKind::HEAL}})
        EXPECT_EQ(FeedbackKindOf(c.change, c.source), c.want) << c.change;
    const FeedbackKind kinds[] = {FeedbackKind::FIRE, FeedbackKind::ICE, FeedbackKind::HEAL,
                                  FeedbackKind::HIT};
    for (FeedbackKind a : kinds)
        for (FeedbackKind b : kinds)
            if (a != b) {
                EXPECT_NE(FeedbackColor(a), FeedbackColor(b)) << ToString(a) << ToString(b);
            }
    // Fire reads warm, ice cold, a heal green.
    EXPECT_GT(FeedbackColor(FeedbackKind::FIRE).r, FeedbackColor(FeedbackKind::FIRE).b);
    EXPECT_GT(FeedbackColor(FeedbackKind::ICE).b, FeedbackColor(FeedbackKind::ICE).r);
    const glm::vec4 heal = FeedbackColor(FeedbackKind::HEAL);
    EXPECT_GT(heal.g, heal.r);
    EXPECT_GT(heal.g, heal.b);
}

TEST(DamageNumbersTest, FiguresAreWholeAndNeverZero) {
    struct Case {
        float amount;
        const char* want;
    };
    // A loss is written without a minus and a gain with a plus. Fractions go up in size: -12.5
    // reads 13, and changes as small as -0.2 or 0.4 still read 1 and +1.
    for (Case c : {Case{-12, "12"}, Case{-12.5f, "13"}, Case{-0.2f, "1"}, Case{25, "+25"},
                   Case{0.4f, "+1"}}) {
        char out[16];
        DamageNumbers::Format(c.amount, out);
        EXPECT_STREQ(out, c.want) << c.amount;
    }
}

TEST_F(HitFeedbackTest, ASpellHitShowsItsKindOverTheTargetAndAHealShowsGreen) {
    NPC* npc = AddEnemy({5, 2}, 5);
    struct Case {
        SpellType spell;
        FeedbackKind want;
    };
    for (Case c : {Case{SpellType::FIREBOLT, FeedbackKind::FIRE},
                   Case{SpellType::FREEZING_BOLT, FeedbackKind::ICE},
                   Case{SpellType::FIREWALL, FeedbackKind::FIRE}}) {
        std::shared_ptr<Spell> spell = SpellFactory::CreateSpell(c.spell, &player());
        // The expected figure comes from the health really lost, so the test does not depend on
        // how much damage each spell does.
        const float before = npc->hp;
        spell->ApplyDamage(*npc);  // the damage every kind of hit deals
        const DamageNumbers::Entry* n = NumberOn(*npc);
        ASSERT_NE(n, nullptr) << ToString(c.spell);
        EXPECT_EQ(n->kind, c.want) << ToString(c.spell);
        EXPECT_EQ(n->label->color, FeedbackColor(c.want));
        char want[16];
        DamageNumbers::Format(npc->hp - before, want);
        EXPECT_EQ(n->label->text, want);
        StepSeconds(DamageNumbers::LIFETIME + 0.1);
        EXPECT_EQ(NumberOn(*npc), nullptr) << "gone after its lifetime";
    }
    // Writing hp directly shows no number, and starting at 50 leaves room for the whole heal: 50 +
    // 25 stays below the full 100, so the label reads +25.
    player().hp = 50;
    player().ChangeHP(25, DamageType::NONE);
    const DamageNumbers::Entry* heal = NumberOn(player());
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->kind, FeedbackKind::HEAL);
    EXPECT_EQ(heal->label->text, "+25");
    EXPECT_EQ(feedback().shakeTimeLeft(), 0.0f) << "a heal is no hit";
}

// Feedback follows the health that really changed, not the amount asked for: a heal at full health
// and a hit at 0 both leave it as it was.
TEST_F(HitFeedbackTest, NothingChangedShowsNothing) {
    player().ChangeHP(25, DamageType::NONE);  // already full
    NPC* npc = AddEnemy({5, 2});
    npc->hp = 0;
    npc->ChangeHP(-5, DamageType::SPELL, SpellType::FIREBOLT);  // already down
    EXPECT_EQ(feedback().numbers().liveCount(), 0);
    EXPECT_EQ(feedback().activeFlashes(), 0);
}

TEST_F(HitFeedbackTest, AHitOnThePlayerShakesTheDrawnViewFlashesAndReddensTheEdges) {
    NPC* npc = AddEnemy({5, 2});
    // The enemy is hit first, while nothing has touched the player, so a shake or red edge seen
    // here could only come from the enemy's hit.
    npc->ChangeHP(-5, DamageType::SPELL, SpellType::FIREBOLT);
    Step();
    EXPECT_GT(Emission(*npc).x, 0.0f) << "the enemy flashes";
    EXPECT_EQ(feedback().shakeTimeLeft(), 0.0f) << "only the player's hits shake";
    EXPECT_EQ(feedback().vignetteAlpha(), 0.0f);

    Camera& camera = *Camera::main(scene);
    // Taken before the hit. The shake goes into viewShift alone, so the camera object's position
    // must still equal this afterwards.
    const glm::vec3 steady = camera.sceneObject().position();
    player().ChangeHP(-20, DamageType::SPELL, SpellType::FIREBOLT);
    Step();
    EXPECT_GT(Emission(player()).x, 0.0f);
    EXPECT_GT(feedback().vignetteAlpha(), 0.0f);
    EXPECT_GT(feedback().vignette->color.a, 0.0f);
    EXPECT_GT(glm::length(camera.viewShift), 0.0f);
    EXPECT_EQ(camera.sceneObject().position(), steady) << "the camera itself stays put";

    StepSeconds(HitFeedback::VIGNETTE_DURATION + 0.1);
    // Exact comparisons: the effects have to end at zero itself, not fade to something close to
    // it, or a faint shift or glow would stay behind.
    EXPECT_EQ(camera.viewShift, glm::vec2(0.0f));
    EXPECT_EQ(feedback().vignette->color.a, 0.0f);
    EXPECT_EQ(Emission(player()), glm::vec3(0.0f));
    EXPECT_EQ(Emission(*npc), glm::vec3(0.0f));
    EXPECT_EQ(feedback().activeFlashes(), 0);
}

TEST_F(HitFeedbackTest, TheFlashLeavesAFreezingTintAlone) {
    NPC* npc = AddEnemy({5, 2});
    const glm::vec4 ice(0.4f, 0.7f, 1, 1);
    // The tint lives in the material's color and the flash in its emission, so both can run at
    // once. The tint is given 5 so that it is still on when the flash has ended.
    npc->SetTintColor(ice, 5);
    npc->ChangeHP(-5, DamageType::SPELL, SpellType::FREEZING_BOLT);
    Step();
    const MeshRenderer* r = npc->sceneObject().GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->material()->color, ice);
    StepSeconds(HitFeedback::FLASH_DURATION + 0.05);
    EXPECT_EQ(r->material()->color, ice);
    EXPECT_EQ(r->material()->emission, glm::vec3(0.0f));
}

TEST_F(HitFeedbackTest, EverythingHoldsWhileTheGameIsPaused) {
    NPC* npc = AddEnemy({5, 2});
    // 80 off 100 leaves 20: under a quarter, so the bar pulses, but above 0, because a dead
    // player's effects play on through a pause.
    player().ChangeHP(-80, DamageType::SPELL, SpellType::FIREBOLT);  // low: the bar pulses
    npc->ChangeHP(-5, DamageType::SPELL, SpellType::FREEZING_BOLT);
    // A few frames let each effect get under way, so the values taken below are from the middle of
    // their run.
    Step(3);
    const DamageNumbers::Entry* n = NumberOn(player());
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(feedback().lowHealthPulse());
    const float age = n->age, alpha = n->label->color.a;
    const float shake = feedback().shakeTimeLeft(), edge = feedback().vignetteAlpha();
    const glm::vec3 flash = Emission(*npc);
    const glm::vec4 fill =
        feedback().playerBar->fillRect->sceneObject().GetComponent<Image>()->color;

    Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(n->age, age);
    EXPECT_EQ(n->label->color.a, alpha);
    EXPECT_TRUE(n->live);
    EXPECT_EQ(feedback().shakeTimeLeft(), shake);
    EXPECT_EQ(feedback().vignetteAlpha(), edge);
    EXPECT_EQ(Emission(*npc), flash);
    EXPECT_EQ(feedback().playerBar->fillRect->sceneObject().GetComponent<Image>()->color, fill);
    // The shake's remaining time is kept but its shift is dropped, so the picture rests in its
    // true place during the pause and the shake goes on afterwards.
    EXPECT_EQ(Camera::main(scene)->viewShift, glm::vec2(0.0f)) << "a paused view holds still";

    Time::SetTimeScale(1);
    // With time running again the held effects carry on from where they stopped and finish, which
    // shows that the pause did not leave them stuck.
    StepSeconds(DamageNumbers::LIFETIME + 0.1);
    EXPECT_EQ(NumberOn(player()), nullptr);
    EXPECT_EQ(feedback().shakeTimeLeft(), 0.0f);
}

TEST_F(HitFeedbackTest, TheBlowThatKillsThePlayerPlaysOutDuringTheDeathPause) {
    // Takes exactly the health left, so the player ends on 0.
    player().ChangeHP(-player().hp, DamageType::SPELL, SpellType::FIREBOLT);
    Step();
    ASSERT_NE(NumberOn(player()), nullptr);
    ASSERT_GT(feedback().vignetteAlpha(), 0.0f);
    Time::SetTimeScale(0);  // as the death does
    // With the time scale at 0 the number, red edge and flash must still run out once the player
    // is dead, the opposite of the pause test above, where the player is alive.
    StepSeconds(DamageNumbers::LIFETIME + 0.1);
    EXPECT_EQ(NumberOn(player()), nullptr) << "no figure hangs over the death alert";
    EXPECT_EQ(feedback().vignetteAlpha(), 0.0f);
    EXPECT_EQ(Emission(player()), glm::vec3(0.0f));
    Time::SetTimeScale(1);
}

TEST_F(HitFeedbackTest, ThePlayersBarShowsItsHealthInFiguresAndPulsesBelowAQuarter) {
    Image* fill = feedback().playerBar->fillRect->sceneObject().GetComponent<Image>();
    const glm::vec4 calm = fill->color;
    // The changes add up from row to row: 100, 57, 56.2, 25.5, 24.5, 0.5, 25.5, 0. The figure is
    // rounded up, while the pulse goes by the real health: 25.5 reads 26 and is calm, 24.5 reads
    // 25 and pulses. The last row asks for more than is left; health stops at 0, and the dead do
    // not pulse.
    struct Case {
        float change;
        const char* want;
        bool pulse;
    };
    // From 100 of 100.
    for (Case c :
         {Case{0, "100/100", false}, Case{-43, "57/100", false},
          Case{-0.8f, "57/100", false},  // 56.2 reads 57: never 0 while alive
          Case{-30.7f, "26/100", false}, Case{-1, "25/100", true}, Case{-24, "1/100", true},
          Case{25, "26/100", false}, Case{-100, "0/100", false}}) {
        player().ChangeHP(c.change, DamageType::NONE);
        Step();
        EXPECT_EQ(HPText(), c.want) << c.change;
        EXPECT_EQ(feedback().lowHealthPulse(), c.pulse) << c.want;
        // During a pulse the colour depends on the moment within the beat, so it is compared only
        // when the bar should be calm.
        if (!c.pulse) {
            EXPECT_EQ(fill->color, calm) << c.want;
        }
    }
}

TEST_F(HitFeedbackTest, TheLowHealthPulseBeatsOnGameTimeAndEndsWithAHeal) {
    Image* fill = feedback().playerBar->fillRect->sceneObject().GetComponent<Image>();
    Image* back = feedback().playerBar->sceneObject().GetComponent<Image>();
    ASSERT_NE(back, nullptr);
    const glm::vec4 calmFill = fill->color, calmBack = back->color;
    player().ChangeHP(-90, DamageType::NONE);
    bool fillBeat = false, backBeat = false;
    // Any one frame may catch the beat at its calm colour, so the loop remembers whether a change
    // was seen in any of the 30.
    for (int i = 0; i < 30; ++i) {
        Step();
        fillBeat = fillBeat || fill->color != calmFill;
        backBeat = backBeat || back->color != calmBack;
    }
    EXPECT_TRUE(fillBeat);
    EXPECT_TRUE(backBeat) << "the empty part glows too: a sliver of red alone is easy to miss";
    // From 10 up to 60, well over a quarter: both images must return to exactly the colours they
    // had before the pulse.
    player().ChangeHP(50, DamageType::NONE);
    Step();
    EXPECT_EQ(fill->color, calmFill);
    EXPECT_EQ(back->color, calmBack);
}

TEST_F(HitFeedbackTest, NumbersAreSizedFromTheScreensSmallerSide) {
    NPC* npc = AddEnemy({5, 2});
    struct Case {
        int w, h;
    };
    int previous = 0;
    // The smaller sides are 390, 390, 720 and 1440, so turning the phone keeps the size of the
    // figures and a larger screen never shrinks them.
    for (Case c : {Case{390, 844}, Case{844, 390}, Case{1280, 720}, Case{2560, 1440}}) {
        scene.Module<Screen>().SetSize(c.w, c.h);
        npc->ChangeHP(-1, DamageType::SPELL, SpellType::FIREBOLT);
        Step();
        const DamageNumbers::Entry* n = NumberOn(*npc);
        ASSERT_NE(n, nullptr);
        const float side = static_cast<float>(std::min(c.w, c.h));
        // The font size is a whole number, so it may differ from the exact share by up to 1.
        EXPECT_NEAR(n->label->fontSize, side * DamageNumbers::FONT_SHARE, 1) << c.w << "x" << c.h;
        EXPECT_GE(n->label->fontSize, 20) << "readable on a phone";
        EXPECT_GE(n->label->fontSize, previous);
        previous = n->label->fontSize;
        // Lets this number go before the next screen size, or NumberOn could return the old one.
        StepSeconds(DamageNumbers::LIFETIME + 0.1);
    }
}

TEST_F(HitFeedbackTest, AVolleyOfAHundredHitsAllocatesNothingAfterWarmUp) {
    NPC* npc = AddEnemy({5, 2});
    // Health far beyond what the volleys can take, so neither character dies partway and each hit
    // goes on making feedback.
    npc->maxHp = npc->hp = 1e6f;
    player().maxHp = player().hp = 1e6f;
    Character* targets[] = {npc, &player()};
    // Even turns go to the enemy and odd ones to the player; each third turn heals 7 and the rest
    // take 13. Advance is called directly instead of Step, so that what is counted is the health
    // changes and their feedback, not a whole frame of the game.
    auto volley = [&] {
        for (int i = 0; i < 100; ++i) {
            targets[i % 2]->ChangeHP(i % 3 == 0 ? 7 : -13, DamageType::SPELL,
                                     i % 4 == 0 ? SpellType::FREEZING_BOLT : SpellType::FIREBOLT);
            if (i % 10 == 0) feedback().Advance(1.0f / 60);
        }
        for (int f = 0; f < 60; ++f) feedback().Advance(1.0f / 60);
    };
    volley();  // first flashes give each character its own materials
    Step();
    size_t made = 0;
    {
        // The counter lives only in this block and its count is copied out, so the test's own
        // checks below are not part of it.
        test::AllocationCounter counter;
        volley();
        made = counter.count();
    }
    EXPECT_EQ(made, 0u);
    // After 200 health changes the pool still holds exactly CAPACITY numbers: entries are reused,
    // not added.
    EXPECT_EQ(feedback().numbers().builtCount(), DamageNumbers::CAPACITY);
}

TEST(AllocationCounterTest, CountsWhatIsAllocatedWhileItLives) {
    volatile size_t n = 100;  // sizes the compiler cannot see, so nothing is folded away
    test::AllocationCounter counter;
    // 100 characters are too many to be stored inside the string object itself, so the string
    // takes one allocation and the vector another, 2 in all.
    std::string s(n, 'x');
    std::vector<int> v(n);
    EXPECT_EQ(counter.count(), 2u);
    EXPECT_EQ(s.size() + v.size(), 200u);
}

// Calmer effects, stored before start: a hit on the player shows its number and a softer red
// edge, and nothing flashes, shakes or pulses.
class CalmHitFeedbackTest : public HitFeedbackTest {
protected:
    // Does not call the base SetUp, as that would start the game before the setting is stored.
    void SetUp() override {
        SettingsStore{DataFolder::Default()}.SetInt(GameSettings::REDUCED_MOTION_KEY, 1);
        StartIn(1);
    }
};

TEST_F(CalmHitFeedbackTest, AHitOnThePlayerNeitherShakesNorFlashesAndTheEdgeIsSofter) {
    Camera& camera = *Camera::main(scene);
    player().ChangeHP(-20, DamageType::SPELL, SpellType::FIREBOLT);
    // Checked before any frame has run and again after one, so a shake that began and was cleared
    // within the step would show too.
    EXPECT_EQ(feedback().shakeTimeLeft(), 0.0f);
    EXPECT_NE(NumberOn(player()), nullptr);
    Step();
    EXPECT_EQ(feedback().shakeTimeLeft(), 0.0f);
    EXPECT_EQ(camera.viewShift, glm::vec2(0.0f));
    EXPECT_EQ(Emission(player()), glm::vec3(0.0f));
    EXPECT_EQ(feedback().activeFlashes(), 0);
    EXPECT_GT(feedback().vignetteAlpha(), 0.0f);
    EXPECT_LE(feedback().vignetteAlpha(), HitFeedback::CALM_VIGNETTE_PEAK);

    // Leaves the player on 1 health: after the first hit 80 remain and this takes 79. That is far
    // below a quarter, where the bar would otherwise pulse.
    player().ChangeHP(-(player().hp - 1), DamageType::SPELL, SpellType::FIREBOLT);
    StepSeconds(0.5);
    EXPECT_FALSE(feedback().lowHealthPulse());
}

}  // namespace
}  // namespace pm
