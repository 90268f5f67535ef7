// The HUD's quick slots: one per power-up type with its count, the radial icon of a running
// effect, its seconds left and the badge that answers a refused use, and one per spell slot of
// the player with its recharge and "WAIT". The GUIController owns them and refreshes them every
// frame; the scene builds the slots and fills the two panels.
#pragma once

#include <string>

#include "config/GameTypes.h"
#include "platform/core/Ref.h"

namespace pm {

class Component;
class Engine;
class Player;
class SceneObject;

class QuickSlots {
public:
    // The recharge label's size: "WAIT" with its outline fits inside a spell button.
    static constexpr int WAIT_FONT_SIZE = 30;
    // Parts of a power-up slot, besides its count label and radial icon, that the refresh
    // drives: the badge behind the count and the seconds a running effect has left.
    static constexpr const char* POWER_UP_BADGE = "CountBadge";
    static constexpr const char* POWER_UP_SECONDS = "EffectSeconds";
    // Seconds the badge of a power-up with none left stays red after a refused tap.
    static constexpr float REFUSED_BADGE_SECONDS = 0.6f;

    // `owner` gives the scene; `engine` is read at each call (it is found after creation).
    QuickSlots(Component& owner, const Ref<Engine>& engine) : owner_(owner), engine_(engine) {}
    QuickSlots(const QuickSlots&) = delete;
    QuickSlots& operator=(const QuickSlots&) = delete;

    // Scene fields: child k of the power-up row is the slot of power-up type k; child j of
    // the spell panel is the slot of the player's spell slot j.
    Ref<SceneObject> powerUpsPanel;
    Ref<SceneObject> spellSlotPanel;

    // Writes the power-up counts and rebuilds the spell slots' icons for this player.
    void UpdateQuickSlots(Player* player);
    // A use of the power-up was refused: its slot shakes, and when none was left its count
    // badge turns red for a moment.
    void PowerUpRefused(PowerUpType type, bool noneLeft);
    // Whole seconds (rounded up) the running effect of `type` has left; 0 when none runs.
    int PowerUpSecondsLeft(PowerUpType type) const;
    // The spells' recharge and the timed power-ups' effect, every frame while there is a player.
    void RefreshQuickSlots();

private:
    void BuildSpellSlot(SceneObject& slot, const std::string& sprite);
    // The badge and the seconds of each power-up slot.
    void RefreshPowerUpAnswers(SceneObject& row);

    Component& owner_;
    const Ref<Engine>& engine_;
    // Real time until which each power-up slot's badge shows a refusal.
    float badgeRefusedUntil_[ALL_POWER_UP_TYPES.size()] = {};
};

}  // namespace pm
