/*
 * Draws the state of the player's spells and power-ups into slots that already exist in the scene.
 * UpdateQuickSlots is the slow path: it rewrites the counts and rebuilds each spell slot's layers,
 * so it has to run again whenever a count or a spell changes. RefreshQuickSlots is the per-frame
 * path, which finds those layers by name and only changes fill, colour and visibility.
 * PowerUpRefused draws no badge itself; it stores a deadline in badgeRefusedUntil_ that the next
 * refresh turns into a colour.
 */
#include "ui/QuickSlots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/Player.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "game/ids/FontIds.h"
#include "input/SpellInfo.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "ui/UIShake.h"

namespace pm {
namespace {

const glm::vec4 WHITE{1, 1, 1, 1};
const glm::vec4 RECHARGE_TINT{1, 0.5f, 0.5f, 1};
const glm::vec4 BADGE_COLOR{0.08f, 0.1f, 0.09f, 0.92f};
const glm::vec4 BADGE_REFUSED_COLOR{0.86f, 0.14f, 0.1f, 1};

// The radial display of a charge: white and full when ready, tinted while it fills.
void ShowCharge(Image* image, float charge) {
    // Ready means exactly 1: a charge of 0.99 still gets the tint and a fill just short of the
    // full circle.
    if (!image) return;
    image->color = charge == 1 ? WHITE : RECHARGE_TINT;
    image->SetFillAmount(charge);
}

// A null parent, a missing child and a child without an Image all come back as null, so callers
// need a single check.
Image* ImageAt(SceneObject* parent, const std::string& path) {
    SceneObject* o = parent ? parent->Find(path) : nullptr;
    return o ? o->GetComponent<Image>() : nullptr;
}

// A child covering the whole slot.
SceneObject* SlotLayer(Scene& scene, SceneObject& slot, const std::string& name) {
    SceneObject* o = scene.CreateObject(name, &slot);
    RectTransform& r = RectTransform::Of(*o);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({1, 1});
    o->localScale = glm::vec3(1.0f);
    return o;
}

}  // namespace

// A null player still gets the power-up counts written; only the spell slots are left as they
// were.
void QuickSlots::UpdateQuickSlots(Player* player) {
    Engine* e = engine_.get();
    if (SceneObject* row = powerUpsPanel.get()) {
        // Zeros go in first because the loop below only reaches types the inventory has an entry
        // for; a type without one would otherwise keep its old count.
        for (size_t k = 0; k < row->childCount(); ++k)
            if (Text* count = row->child(k)->GetComponentInChildren<Text>()) count->text = "0";
        if (e)
            for (const PowerUp& p : e->inventory.powerUps) {
                const size_t k = static_cast<size_t>(p.type);
                if (k >= row->childCount()) continue;
                if (Text* count = row->child(k)->GetComponentInChildren<Text>())
                    count->text = std::to_string(p.count);
            }
        // The row re-arranges to the new texts in this same frame; a row switched off with
        // its hidden panel stays as it is.
        UI::UpdateLayout(owner_.scene());
    }

    SceneObject* spells = spellSlotPanel.get();
    if (!spells || !player) return;
    for (size_t j = 0; j < spells->childCount(); ++j) {
        SceneObject* slot = spells->child(j);
        // Out of the slot at once, so lookups by name meet only the new contents.
        while (slot->childCount() > 0) {
            // Detaching lowers childCount, which is what ends this loop; Destroy alone is not
            // relied on for that.
            SceneObject* old = slot->child(slot->childCount() - 1);
            old->SetParent(nullptr);
            owner_.scene().Destroy(old);
        }
        // The slot has been emptied by now, so a position past the player's spell slots, or one
        // holding no spell, ends up blank.
        if (j >= player->spellSlots.size()) continue;
        Spell* spell = player->spellSlots[j].get();
        if (!spell) continue;
        SpellConfigModel config;
        if (Config* c = Config::Instance()) config = c->GetSpellByType(SpellTypeOf(*spell));
        BuildSpellSlot(*slot, config.imagePath);
    }
}

// The three layer names are the ones RefreshQuickSlots searches for, so a rename has to be made in
// both places. The copy is created before the icon it lies under, and the label comes last.
void QuickSlots::BuildSpellSlot(SceneObject& slot, const std::string& sprite) {
    // A faint red copy under the icon shows through where the fill has not reached yet.
    SceneObject* background = SlotLayer(owner_.scene(), slot, "SpellIconBackground");
    Image* faint = background->AddComponent<Image>();
    faint->sprite = sprite;
    faint->color = RECHARGE_TINT;
    faint->raycastTarget = false;  // the slot's button takes the touch
    background->AddComponent<CanvasGroup>()->alpha = 0.25f;

    SceneObject* iconObject = SlotLayer(owner_.scene(), slot, "SpellIcon");
    Image* icon = iconObject->AddComponent<Image>();
    icon->sprite = sprite;
    icon->fillMethod = FillMethod::RADIAL_360;
    icon->fillClockwise = true;
    icon->raycastTarget = false;
    iconObject->AddComponent<CanvasGroup>();

    SceneObject* feedback = SlotLayer(owner_.scene(), slot, "SpellIconFeedback");
    Text* wait = feedback->AddComponent<Text>();
    wait->text = GameTexts::WAIT;
    wait->font = FontIds::FONT;
    wait->color = WHITE;
    wait->fontSize = WAIT_FONT_SIZE;
    wait->alignment = TextAnchor::MIDDLE_CENTER;
    wait->outline = true;
    wait->outlineColor = {0, 0, 0, 1};
    wait->outlineDistance = {2, 2};
    wait->raycastTarget = false;
    // Hidden until a refresh finds the spell still recharging.
    feedback->AddComponent<CanvasGroup>()->alpha = 0;
}

void QuickSlots::RefreshQuickSlots() {
    Engine* e = engine_.get();
    Player* player = e ? e->player.get() : nullptr;
    if (!player) return;
    if (SceneObject* spells = spellSlotPanel.get()) {
        // Either side may be longer: with 4 slots in the panel and 3 on the player, only the first
        // 3 are refreshed.
        const size_t n = std::min(spells->childCount(), player->spellSlots.size());
        for (size_t j = 0; j < n; ++j) {
            Spell* spell = player->spellSlots[j].get();
            if (!spell) continue;
            const float c = SpellCooldown(*spell);
            SceneObject* slot = spells->child(j);
            ShowCharge(ImageAt(slot, "SpellIcon"), c);
            // A full icon's opaque disc covers the button's plate and the faint copy whole:
            // they are left undrawn then, which spares the HUD two layers a button.
            if (Image* plate = slot->GetComponent<Image>()) plate->SetEnabled(c < 1);
            if (Image* faint = ImageAt(slot, "SpellIconBackground")) faint->SetEnabled(c < 1);
            if (SceneObject* feedback = slot->Find("SpellIconFeedback"))
                if (CanvasGroup* g = feedback->GetComponent<CanvasGroup>())
                    g->alpha = c < 1 ? 1 : 0;
        }
    }
    // No check on the engine is needed here, since the player was reached through it.
    if (SceneObject* row = powerUpsPanel.get()) {
        for (const PowerUp& p : e->inventory.powerUps) {
            const size_t k = static_cast<size_t>(p.type);
            if (p.type == PowerUpType::HEAL || k >= row->childCount()) continue;  // no timed effect
            ShowCharge(ImageAt(row->child(k), "Canvas/PowerUpIcon"),
                       e->inventory.PowerUpCooldown(p.type));
        }
        RefreshPowerUpAnswers(*row);
    }
}

// The deadline runs on unscaled time, so the red badge clears even while game time is slowed or
// stopped. Refused at 10.0, it stays red until 10.6, and another refusal at 10.4 moves that to
// 11.0.
void QuickSlots::PowerUpRefused(PowerUpType type, bool noneLeft) {
    const size_t k = static_cast<size_t>(type);
    SceneObject* row = powerUpsPanel.get();
    if (!row || k >= row->childCount()) return;
    UIShake::Play(*row->child(k));
    if (noneLeft) badgeRefusedUntil_[k] = Time::unscaledTime() + REFUSED_BADGE_SECONDS;
}

int QuickSlots::PowerUpSecondsLeft(PowerUpType type) const {
    const Engine* e = engine_.get();
    if (!e || !e->inventory.IsPowerUpActive(type)) return 0;
    const auto& ends = e->inventory.powerUpFinishTime;
    auto it = ends.find(type);
    return it == ends.end() ? 0 : static_cast<int>(std::ceil(it->second - Time::time()));
}

void QuickSlots::RefreshPowerUpAnswers(SceneObject& row) {
    const float now = Time::unscaledTime();
    // The second bound keeps k inside badgeRefusedUntil_, which has one entry per power-up type,
    // when the row has more children than that.
    for (size_t k = 0; k < row.childCount() && k < ALL_POWER_UP_TYPES.size(); ++k) {
        SceneObject* slot = row.child(k);
        if (Image* badge = ImageAt(slot, POWER_UP_BADGE))
            badge->color = now < badgeRefusedUntil_[k] ? BADGE_REFUSED_COLOR : BADGE_COLOR;
        SceneObject* secondsObject = slot->Find(POWER_UP_SECONDS);
        Text* seconds = secondsObject ? secondsObject->GetComponent<Text>() : nullptr;
        if (!seconds) continue;
        // Here k picks from ALL_POWER_UP_TYPES, while the deadlines and counts are indexed by the
        // enum's value; the list must keep the enum's order for the seconds to land in the right
        // slot.
        const int left = PowerUpSecondsLeft(ALL_POWER_UP_TYPES[k]);
        if (CanvasGroup* g = secondsObject->GetComponent<CanvasGroup>())
            g->alpha = left > 0 ? 1.0f : 0.0f;
        // Rewritten only when the figure changes: the refresh makes no new text each frame.
        if (left > 0 && seconds->text != std::to_string(left)) seconds->text = std::to_string(left);
    }
}

}  // namespace pm
