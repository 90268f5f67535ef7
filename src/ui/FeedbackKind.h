// What a health change was, for the colour of its number: a fire hit (bolt or burning
// ground), a freezing hit, a heal, or any other damage (the tutorial's forced hit).
#pragma once

#include <glm/vec4.hpp>

#include "config/GameTypes.h"

namespace pm {

enum class FeedbackKind { FIRE, ICE, HEAL, HIT };

// A positive change is a heal whatever caused it; damage takes the kind of its spell.
FeedbackKind FeedbackKindOf(float change, SpellType source);
// Bright colours that stay readable with a dark outline on grass, stone and fire alike.
glm::vec4 FeedbackColor(FeedbackKind kind);
const char* ToString(FeedbackKind kind);

}  // namespace pm
