// Drives a spell object in the scene: a flying bolt or a burning cell. Keeps its caster's
// side so that a hit after the caster's removal still knows whose spell it was.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Character;

class SpellBehaviour : public Component {
public:
    enum class Cubeside { BOTTOM = 0, TOP = 1, LEFT = 2, RIGHT = 3, FRONT = 4, BACK = 5 };

    glm::vec2 vector{0.0f};
    Ref<Character> owner;
    float speed = 0;

    // The visual hit effect.
    virtual void OnHit() {}

    void SetOwner(Character* caster);
    // The caster's side, also once the caster is gone.
    bool OwnerIsFriend() const;

private:
    bool ownerIsFriend_ = false;
};

}  // namespace pm
