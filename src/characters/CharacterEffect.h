// A timed effect on a character (the freezing bolt's slow).
#pragma once

#include "platform/core/Ref.h"

namespace pm {

class SceneObject;

enum class CharacterEffectType { SLOW = 0 };
enum class DamageType { SPELL = 0, NONE = 1 };

struct CharacterEffect {
    CharacterEffectType type = CharacterEffectType::SLOW;
    float endTime = 0;
    // Belongs to the effect; destroyed when the effect is replaced or expires.
    Ref<SceneObject> effectObject;
};

}  // namespace pm
