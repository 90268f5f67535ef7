// The character the user controls: its model, health bar, three spell slots and recharge.
#pragma once

#include <array>
#include <memory>

#include "characters/Character.h"

namespace pm {

class Material;
class Slider;

class Player : public Character {
public:
    static constexpr float HP_BASE = 100;
    static constexpr float HP_PER_LEVEL = 0;

    std::array<std::shared_ptr<Spell>, 3> spellSlots;

    void Setup(Slider* hs, int level);
    void SetupDefaultValues(Slider* hs);
    void SetOwner(LevelSection* o) { owner_ = o; }
    void ResetLife() { hp = maxHp; }
    void LoadModel();
    void OnHPChanged() override;
    void OnDeath() override;
    void Raise() override;
    bool MoveToDirection(bool oneJump, bool firstJump) override;

    // Jumps per second of game time at a character level (difficulty + 1).
    static float JumpSpeedForLevel(int level);

protected:
    void Awake() override;
    void Update() override;
    // The motes; the place and turn a continue rises at; the whole game pauses.
    void OnDeathStart() override;
    // The game stands still meanwhile.
    bool DiesInRealTime() const override { return true; }

private:
    std::shared_ptr<Material> cubeMaterial_;
    Ref<Slider> hpSlider_;
};

}  // namespace pm
