/*
 * Sorts a health change into a kind, then gives that kind a colour or a name. In each function HIT
 * is the result after the switch, so a value that matches no case also ends there.
 */
#include "ui/FeedbackKind.h"

namespace pm {

FeedbackKind FeedbackKindOf(float change, SpellType source) {
    // Tested before the spell, so +5 from FIREBOLT is a HEAL; a change of 0 is sorted by its spell
    // like damage.
    if (change > 0) return FeedbackKind::HEAL;
    switch (source) {
        case SpellType::FIREBOLT:
        case SpellType::FIREWALL:
            return FeedbackKind::FIRE;
        case SpellType::FREEZING_BOLT:
            return FeedbackKind::ICE;
        case SpellType::NO_SPELL:
            break;
    }
    return FeedbackKind::HIT;
}

glm::vec4 FeedbackColor(FeedbackKind kind) {
    switch (kind) {
        case FeedbackKind::FIRE:
            return {1.0f, 0.55f, 0.12f, 1.0f};
        case FeedbackKind::ICE:
            return {0.45f, 0.85f, 1.0f, 1.0f};
        case FeedbackKind::HEAL:
            return {0.4f, 1.0f, 0.35f, 1.0f};
        case FeedbackKind::HIT:
            break;
    }
    return {1.0f, 0.95f, 0.85f, 1.0f};
}

const char* ToString(FeedbackKind kind) {
    switch (kind) {
        case FeedbackKind::FIRE:
            return "FIRE";
        case FeedbackKind::ICE:
            return "ICE";
        case FeedbackKind::HEAL:
            return "HEAL";
        case FeedbackKind::HIT:
            break;
    }
    return "HIT";
}

}  // namespace pm
