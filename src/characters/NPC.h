// A character the game moves by itself: an enemy of the waves or the tutorial monster.
#pragma once

#include "characters/Character.h"
#include "config/ConfigModel.h"
#include "config/GameTypes.h"

namespace pm {

class Animator;

class NPC : public Character {
public:
    static constexpr float APPEAR_ANIMATION_DURATION = 0.4f;

    bool isAppearing = false;
    float appearAnimation = 0;
    bool isDisappearing = false;
    float disappearAnimation = 0;
    NPCConfigModel model;
    Ref<Animator> spotLight;
    float lastMoveTime = 0;
    float lastAttackTime = 0;

    NPCType type() const { return type_; }
    bool active() const { return active_; }

    // The death animation's signal to the optional spot light.
    void SendSpotLightFault();

protected:
    void Update() override { Animate(); }

private:
    bool active_ = false;
    NPCType type_ = NPCType::ENEMY1;
};

}  // namespace pm
