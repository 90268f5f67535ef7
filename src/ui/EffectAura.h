// Shows on the player that a timed power-up runs: a ring on the ground at its feet and a glow
// about its body, warm for the damage boost and cyan for auto-aim, pulsing, and blinking in
// the effect's last seconds. It only shows; the effects themselves are the inventory's.
#pragma once

#include <array>
#include <memory>

#include "config/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Engine;
class Halo;
class Material;
class MeshRenderer;
class Player;

class EffectAura : public Component {
public:
    // Seconds before an effect ends from which its aura blinks, so its end is no surprise.
    static constexpr float WARNING_SECONDS = 2;

    Ref<Engine> engine;  // scene

    // Whether the aura of a timed power-up shows on the player now.
    bool IsShown(PowerUpType type) const;

protected:
    void Update() override;

private:
    struct Aura {
        PowerUpType type;
        Ref<MeshRenderer> ring;
        std::shared_ptr<Material> ringMaterial;
        Ref<Halo> glow;
    };
    // Builds the auras under a player met for the first time; they go with it.
    void Attach(Player& player);
    void Refresh(Aura& aura, const Player& player, float time);

    Ref<Player> player_;
    std::array<Aura, 2> auras_{Aura{PowerUpType::INCREASE_DAMAGE}, Aura{PowerUpType::AIM}};
};

}  // namespace pm
