#include "spells/SpellBehaviour.h"

#include "characters/Character.h"

namespace pm {

void SpellBehaviour::SetOwner(Character* caster) {
    owner = caster;
    ownerIsFriend_ = caster && caster->isFriend;
}

bool SpellBehaviour::OwnerIsFriend() const {
    if (Character* c = owner.get()) return c->isFriend;
    return ownerIsFriend_;
}

}  // namespace pm
