// A burning cell: hurts whoever stands on it at a fixed interval while it exists.
#pragma once

#include "level/GridPos.h"
#include "spells/SpellBehaviour.h"

namespace pm {

class AreaSpellBehaviour : public SpellBehaviour {};

}  // namespace pm
