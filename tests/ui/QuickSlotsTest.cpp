// The quick slots of the HUD: power-up counts, the timed effects' radial icons and seconds
// left, the answer to a refused use, the aura a running effect puts on the player, and the
// spell slots' recharge with its "WAIT".
#include <gtest/gtest.h>

#include "characters/Player.h"
#include "game/PowerUp.h"
#include "input/SpellInfo.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "ui/EffectAura.h"
#include "ui/GUIController.h"
#include "ui/QuickSlots.h"
#include "ui/UIShake.h"

namespace pm {
namespace {

const glm::vec4 WHITE{1};
// The look expected of an icon whose effect runs or whose spell recharges, and of the faint copy
// behind a spell icon. The tests compare it exactly, so a changed tint in the HUD has to be
// changed here too.
const glm::vec4 TINT{1, 0.5f, 0.5f, 1};

// Drives the real HUD through a running game. The helpers look their objects up afresh on each
// call, so they stay usable after a level load has replaced the player. They go through the
// engine, so Start or Play has to come first.
class QuickSlotsTest : public test::GameFixture {
protected:
    GUIController& Play() {
        Start();
        engine->LoadLevelSection(1, 0);
        SkipIntro();
        return *engine->guiController;
    }
    GUIController& gui() { return *engine->guiController; }
    // The slot is found by position: the panel's children have to stand in the order of the
    // PowerUpType values, or each helper below reads another power-up's slot.
    SceneObject& PowerUpSlot(PowerUpType t) {
        return *gui().quickSlots.powerUpsPanel->child(static_cast<size_t>(t));
    }
    // Takes whichever Text the search yields first. The slot holds a seconds label as well, so the
    // count has to be the one found first.
    std::string Count(PowerUpType t) { return PowerUpSlot(t).GetComponentInChildren<Text>()->text; }
    Image& EffectIcon(PowerUpType t) {
        return *PowerUpSlot(t).Find("Canvas/PowerUpIcon")->GetComponent<Image>();
    }
    Image& Badge(PowerUpType t) {
        return *PowerUpSlot(t).Find(QuickSlots::POWER_UP_BADGE)->GetComponent<Image>();
    }
    // The seconds label's text while it shows, "" while it is hidden.
    std::string Seconds(PowerUpType t) {
        SceneObject* o = PowerUpSlot(t).Find(QuickSlots::POWER_UP_SECONDS);
        return UIRegistry::IsShown(*o) ? o->GetComponent<Text>()->text : "";
    }
    bool Shaking(PowerUpType t) {
        // A slot without a UIShake counts as still, so this can also be asked of slots that were
        // never refused.
        const UIShake* shake = PowerUpSlot(t).GetComponent<UIShake>();
        return shake && shake->IsShaking();
    }
    // The total since recording began, so a test compares it with an earlier reading rather than
    // with a fixed number.
    int Errors() { return scene.Module<Audio>().recording()->CountPlays("Sounds/UI/error"); }
    EffectAura& Aura() { return *scene.FindObjectOfType<EffectAura>(); }
};

const glm::vec4 RED_BADGE{0.86f, 0.14f, 0.1f, 1};

// A refused use keeps the refusal of the inventory and nothing of the state changes, but the
// slot shakes; the badge turns red for a moment only when there was none left.
TEST_F(QuickSlotsTest, ARefusedUseShakesTheSlotAndReddensTheBadgeWhenNoneIsLeft) {
    Play();
    using P = PowerUpType;
    struct Case {
        const char* name;
        std::vector<PowerUp> owned;
        P use;
        bool redBadge;
    };
    // Having no entry and having an entry with count 0 are both "none left" and redden the badge.
    // With three left but the effect already running, the use is refused without the red.
    const Case cases[] = {
        {"none owned", {}, P::AIM, true},
        {"count at 0", {PowerUp(P::HEAL, 0)}, P::HEAL, true},
        {"already running", {PowerUp(P::INCREASE_DAMAGE, 3)}, P::INCREASE_DAMAGE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->inventory.powerUps = c.owned;
        // The cases share one engine, so a finish time left by an earlier case would change why
        // the next use is refused.
        engine->inventory.powerUpFinishTime.clear();
        // redBadge also picks the setup: the case that expects no red gets an effect with 5
        // seconds still to run, which is what refuses its use.
        if (!c.redBadge) engine->inventory.powerUpFinishTime[c.use] = Time::time() + 5;
        // The counts are rewritten only by this call, so the slot has to be brought in line with
        // the new inventory before its resting look is read.
        gui().quickSlots.UpdateQuickSlots(engine->player.get());
        Step();
        const glm::vec4 rest = Badge(c.use).color;
        const float restX = RectTransform::Of(PowerUpSlot(c.use)).screenRect().x;
        const int errors = Errors();
        // Lists the counts in inventory order, so the comparison also notices an entry added or
        // dropped by the refused use.
        auto counts = [this] {
            std::vector<int> out;
            for (const PowerUp& p : engine->inventory.powerUps) out.push_back(p.count);
            return out;
        };
        const std::vector<int> before = counts();
        engine->inventory.ConsumePowerUp(c.use);
        Step();
        EXPECT_EQ(Errors(), errors + 1);
        EXPECT_EQ(counts(), before);
        // The level is not reloaded between the cases, so 0 here means that none of the refusals
        // so far was counted as a use.
        EXPECT_EQ(level()->numberOfPowerUps, 0);
        EXPECT_TRUE(Shaking(c.use));
        // One frame after the refusal the slot has to be off its resting place already, so the
        // shake may not begin with a frame of no movement.
        EXPECT_NE(RectTransform::Of(PowerUpSlot(c.use)).screenRect().x, restX);
        EXPECT_EQ(Badge(c.use).color, c.redBadge ? RED_BADGE : rest);
        for (P other : ALL_POWER_UP_TYPES) {
            if (other != c.use) {
                EXPECT_FALSE(Shaking(other));
            }
        }
        // Just past the badge's red time. The shake has to be over by then as well, which also
        // leaves the slot at rest for the next case.
        StepSeconds(QuickSlots::REFUSED_BADGE_SECONDS + 0.05);
        EXPECT_FALSE(Shaking(c.use));
        EXPECT_EQ(RectTransform::Of(PowerUpSlot(c.use)).screenRect().x, restX);
        EXPECT_EQ(Badge(c.use).color, rest);
    }
}

// While a timed effect runs its slot counts the whole seconds left and the player wears its
// aura; both go when it ends, and the heal never shows either.
TEST_F(QuickSlotsTest, ARunningEffectShowsItsSecondsOnTheSlotAndItsAuraOnThePlayer) {
    Play();
    using P = PowerUpType;
    engine->inventory.powerUps = {PowerUp(P::HEAL, 1), PowerUp(P::INCREASE_DAMAGE, 1),
                                  PowerUp(P::AIM, 1)};
    Step();
    for (P t : ALL_POWER_UP_TYPES) {
        EXPECT_EQ(Seconds(t), "") << static_cast<int>(t);
        EXPECT_FALSE(Aura().IsShown(t));
    }
    engine->inventory.ConsumePowerUp(P::INCREASE_DAMAGE);
    Step();
    // A frame has passed, so slightly less than 10 seconds are left: the label rounds up.
    EXPECT_EQ(Seconds(P::INCREASE_DAMAGE), "10");
    EXPECT_TRUE(Aura().IsShown(P::INCREASE_DAMAGE));
    EXPECT_FALSE(Aura().IsShown(P::AIM));
    StepSeconds(3.5);
    engine->inventory.ConsumePowerUp(P::AIM);
    engine->inventory.ConsumePowerUp(P::HEAL);
    Step();
    // 3.5 of the 10 seconds have gone, and a little more: just under 6.5 are left, shown as 7.
    EXPECT_EQ(Seconds(P::INCREASE_DAMAGE), "7");
    EXPECT_EQ(Seconds(P::AIM), "10");
    EXPECT_EQ(Seconds(P::HEAL), "");
    EXPECT_TRUE(Aura().IsShown(P::AIM));
    // Brings the damage effect to its full duration, and the single frames stepped before carry it
    // past the end. The aim effect began about 3.5 seconds later, so it has just under 3.5 left
    // and shows 4.
    StepSeconds(PowerUp::EFFECT_DURATION - 3.5);
    EXPECT_EQ(Seconds(P::INCREASE_DAMAGE), "");
    EXPECT_FALSE(Aura().IsShown(P::INCREASE_DAMAGE));
    EXPECT_EQ(Seconds(P::AIM), "4");
    // A new level ends every effect, and the new player wears no aura.
    engine->LoadLevelSection(1, 0);
    SkipIntro();
    EXPECT_EQ(Seconds(P::AIM), "");
    EXPECT_FALSE(Aura().IsShown(P::AIM));
}

TEST_F(QuickSlotsTest, CountsShowWhatIsOwned) {
    GUIController& g = Play();
    using P = PowerUpType;
    struct Case {
        std::vector<PowerUp> owned;
        std::string heal, damage, aim;
    };
    // A type without an entry shows 0, just like an entry with count 0. The third case lists AIM
    // before HEAL: the inventory's order must not decide which slot gets which count.
    for (const Case& c : {Case{{}, "0", "0", "0"}, Case{{PowerUp(P::HEAL, 2)}, "2", "0", "0"},
                          Case{{PowerUp(P::AIM, 1), PowerUp(P::HEAL, 13)}, "13", "0", "1"},
                          Case{{PowerUp(P::INCREASE_DAMAGE, 0)}, "0", "0", "0"}}) {
        engine->inventory.powerUps = c.owned;
        g.quickSlots.UpdateQuickSlots(engine->player.get());
        EXPECT_EQ(Count(P::HEAL), c.heal);
        EXPECT_EQ(Count(P::INCREASE_DAMAGE), c.damage);
        EXPECT_EQ(Count(P::AIM), c.aim);
    }
    // Between calls the counts stand still, whatever the inventory does.
    engine->inventory.AddPowerUp(P::AIM);
    Step();
    // The last case owned no AIM, so its label still reads 0 although one has just been added and
    // a frame has run.
    EXPECT_EQ(Count(P::AIM), "0");
}

TEST_F(QuickSlotsTest, UsingAPowerUpRewritesItsCount) {
    Play();
    engine->inventory.powerUps = {PowerUp(PowerUpType::AIM, 2)};
    // Neither UpdateQuickSlots nor a frame follows, so the use itself has to lead to the new
    // count, 2 down to 1.
    engine->inventory.ConsumePowerUp(PowerUpType::AIM);
    EXPECT_EQ(Count(PowerUpType::AIM), "1");
}

TEST_F(QuickSlotsTest, ATimedEffectEmptiesItsIconAndAReadyOneIsWhiteAndFull) {
    Play();
    using P = PowerUpType;
    engine->inventory.powerUps = {PowerUp(P::HEAL, 1), PowerUp(P::INCREASE_DAMAGE, 1),
                                  PowerUp(P::AIM, 1)};
    EffectIcon(P::HEAL).SetFillAmount(0.3f);  // never driven: heal has no timed effect
    // A wrong value on purpose: AIM is timed but not running, so the next frame has to set it back
    // to full.
    EffectIcon(P::AIM).SetFillAmount(0.3f);
    // The finish time is set directly, with a quarter of the duration left. The icon shows the
    // part already run, 1 - 0.25 = 0.75, and the tolerance below allows for the frame that passes.
    engine->inventory.powerUpFinishTime[P::INCREASE_DAMAGE] =
        Time::time() + PowerUp::EFFECT_DURATION / 4.0f;
    Step();
    Image& damage = EffectIcon(P::INCREASE_DAMAGE);
    EXPECT_NEAR(damage.fillAmount(), 0.75f, 0.01);
    EXPECT_EQ(damage.color, TINT);
    EXPECT_EQ(EffectIcon(P::AIM).fillAmount(), 1.0f);
    EXPECT_EQ(EffectIcon(P::AIM).color, WHITE);
    EXPECT_EQ(EffectIcon(P::HEAL).fillAmount(), 0.3f);
    StepSeconds(PowerUp::EFFECT_DURATION / 4.0 + 0.1);
    EXPECT_EQ(damage.fillAmount(), 1.0f);
    EXPECT_EQ(damage.color, WHITE);
}

TEST_F(QuickSlotsTest, WithoutAPlayerTheSlotsKeepTheirLooks) {
    // The save has to be written before Start, which decides from it what to open.
    WriteSave(R"({"levelStates":[],"powerUps":[],"lastPowerUpBonusTime":9999999999})");
    Start();  // a saved game opens the selector: no level, no player
    ASSERT_FALSE(engine->player);
    engine->inventory.powerUps = {PowerUp(PowerUpType::AIM, 1)};
    // With a player an idle AIM icon would go back to 1 in the next frame, so a fill still at 0.3
    // shows that the slots were left alone.
    EffectIcon(PowerUpType::AIM).SetFillAmount(0.3f);
    Step();
    EXPECT_EQ(EffectIcon(PowerUpType::AIM).fillAmount(), 0.3f);
}

TEST_F(QuickSlotsTest, SpellSlotsAreRebuiltWithTheirThreeLayers) {
    GUIController& g = Play();
    Player* p = engine->player.get();
    g.quickSlots.UpdateQuickSlots(p);
    // The second call has to replace the layers of the first, not add to them. The counts below
    // are read before any frame has run, so they must be right at once.
    g.quickSlots.UpdateQuickSlots(p);
    SceneObject& panel = *g.quickSlots.spellSlotPanel;
    ASSERT_EQ(panel.childCount(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        SceneObject& slot = *panel.child(j);
        ASSERT_EQ(slot.childCount(), 3u) << j;
        EXPECT_EQ(slot.child(0)->name(), "SpellIconBackground");
        EXPECT_EQ(slot.child(1)->name(), "SpellIcon");
        EXPECT_EQ(slot.child(2)->name(), "SpellIconFeedback");
        // Panel child j has to show the player's spell slot j; the picture comes from that spell's
        // configuration.
        std::string icon =
            Config::Instance()->GetSpellByType(SpellTypeOf(*p->spellSlots[j])).imagePath;
        Image* back = slot.child(0)->GetComponent<Image>();
        EXPECT_EQ(back->sprite, icon);
        EXPECT_EQ(back->color, TINT);
        // The faintness comes from the group's alpha, while the image itself keeps the full tint.
        EXPECT_EQ(slot.child(0)->GetComponent<CanvasGroup>()->alpha, 0.25f);
        Image* front = slot.child(1)->GetComponent<Image>();
        EXPECT_EQ(front->sprite, icon);
        EXPECT_EQ(front->fillMethod, FillMethod::RADIAL_360);
        Text* wait = slot.child(2)->GetComponent<Text>();
        EXPECT_EQ(wait->text, "WAIT");
        EXPECT_EQ(wait->font, "AldotheApache");
        EXPECT_EQ(wait->fontSize, QuickSlots::WAIT_FONT_SIZE);  // fits inside the button
        EXPECT_TRUE(wait->outline);
        // The "WAIT" text is there from the start and only made invisible, so recharging needs no
        // more than a change of alpha.
        EXPECT_EQ(slot.child(2)->GetComponent<CanvasGroup>()->alpha, 0.0f);
    }
    Step();  // the old contents are gone at the end of the frame
    // The cleanup at the end of the frame must not take the new layers along with the old ones.
    EXPECT_EQ(panel.child(0)->childCount(), 3u);
}

// The plate and the faint copy may be left undrawn under a full icon only because the icon's
// opaque disc hides them: the plate reaches at most three pixels (the soft rims) past the
// icon's opaque part.
TEST_F(QuickSlotsTest, AFullSpellIconHidesThePlateUnderIt) {
    GUIController& g = Play();
    // The rectangles are read below without a frame in between, so the layout has to be worked out
    // first.
    UI::UpdateLayout(scene);
    // Gives the picture's alpha at a screen point by stretching the texture over the image's
    // rectangle: a point halfway across a 64 pixel wide texture reads column 32. Outside the
    // rectangle it is 0. A picture that cannot be loaded gives -1, which fails the test for plate
    // and icon alike.
    auto alphaAt = [](const Image& image, glm::vec2 p) {
        std::shared_ptr<Sprite> sprite = RenderResources::LoadSprite(image.sprite);
        const PixelRect r = image.sceneObject().GetComponent<RectTransform>()->screenRect();
        if (!sprite || !sprite->texture) return -1.0f;
        const float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) return 0.0f;
        const Texture& t = *sprite->texture;
        return t.GetPixel(static_cast<int>(u * t.width()), static_cast<int>(v * t.height())).a;
    };
    for (size_t j = 0; j < 3; ++j) {
        SceneObject& slot = *g.quickSlots.spellSlotPanel->child(j);
        const Image& plate = *slot.GetComponent<Image>();
        const Image& icon = *slot.Find("SpellIcon")->GetComponent<Image>();
        const PixelRect r = slot.GetComponent<RectTransform>()->screenRect();
        int seen = 0;
        // Samples the centre of each pixel, hence the half.
        for (float y = r.y + 0.5f; y < r.y + r.height; y += 1)
            for (float x = r.x + 0.5f; x < r.x + r.width; x += 1) {
                if (alphaAt(plate, {x, y}) <= 0) continue;
                ++seen;
                const glm::vec2 centre(r.x + r.width / 2, r.y + r.height / 2), p(x, y);
                // Moves the point three pixels towards the centre, the width allowed for the rims:
                // a plate pixel 50 to the right of the centre needs an opaque icon at 47.
                const glm::vec2 inward = p - 3.0f * glm::normalize(p - centre);
                ASSERT_GE(alphaAt(icon, inward), 0.99f) << j << " at " << x << "," << y;
            }
        // Without this a plate that is missing or fully transparent would pass, as no pixel would
        // be checked.
        EXPECT_GT(seen, 0) << j;
    }
}

TEST_F(QuickSlotsTest, ARechargingSpellIsFaintRedAndMarkedWait) {
    GUIController& g = Play();
    Time::SetTimeScale(0);  // the spells keep their charge between frames
    Spell& spell = *engine->player->spellSlots[0];
    SceneObject& slot = *g.quickSlots.spellSlotPanel->child(0);
    // The icon and the group are looked up once and read after each step, which relies on frames
    // updating the slot's layers without rebuilding them.
    Image& icon = *slot.Find("SpellIcon")->GetComponent<Image>();
    CanvasGroup& wait = *slot.Find("SpellIconFeedback")->GetComponent<CanvasGroup>();
    struct Case {
        float charge;
        glm::vec4 color;
        float waitAlpha;
    };
    // 0.999 still counts as recharging: the tint and the "WAIT" go only at a full charge, not when
    // it is nearly there.
    for (Case c :
         {Case{0, TINT, 1}, Case{0.4f, TINT, 1}, Case{0.999f, TINT, 1}, Case{1, WHITE, 0}}) {
        // Despite its name, cooldown grows towards ready: 0 is an empty charge and 1 a full one,
        // and the icon's fill takes the value as it is.
        spell.cooldown = c.charge;
        Step();
        EXPECT_EQ(icon.fillAmount(), c.charge);
        EXPECT_EQ(icon.color, c.color) << c.charge;
        EXPECT_EQ(wait.alpha, c.waitAlpha) << c.charge;
        // Under a full icon the plate and the faint copy are hidden, never while it fills.
        const bool covered = c.charge == 1;
        EXPECT_EQ(slot.GetComponent<Image>()->enabled(), !covered) << c.charge;
        EXPECT_EQ(slot.Find("SpellIconBackground")->GetComponent<Image>()->enabled(), !covered)
            << c.charge;
    }
}

}  // namespace
}  // namespace pm
