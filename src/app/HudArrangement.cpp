#include "app/HudArrangement.h"

#include <algorithm>
#include <array>

namespace pm {
namespace {

using Box = HudArrangement::Box;

bool Apart(const Box& a, const Box& b, float gap) {
    return a.max().x + gap <= b.min.x || b.max().x + gap <= a.min.x || a.max().y + gap <= b.min.y ||
           b.max().y + gap <= a.min.y;
}

bool Inside(const Box& b, glm::vec2 room) {
    return b.min.x >= 0 && b.min.y >= 0 && b.max().x <= room.x && b.max().y <= room.y;
}

}  // namespace

HudArrangement HudArrangement::In(glm::vec2 room) {
    HudArrangement last;
    // Least changed first: the counter moves up before the power-ups turn, and both before
    // the spells leave the column a thumb finds without looking.
    for (bool row : {false, true})
        for (bool column : {false, true})
            for (bool beside : {false, true}) {
                last = Build(room, row, column, beside);
                if (last.fits) return last;
            }
    return last;
}

HudArrangement HudArrangement::Build(glm::vec2 room, bool spellsInRow, bool powerUpsInColumn,
                                     bool counterBeside) {
    HudArrangement a;
    a.spellsInRow = spellsInRow;
    a.powerUpsInColumn = powerUpsInColumn;
    a.counterBeside = counterBeside;
    const float w = room.x, h = room.y;
    const glm::vec2 spells = spellsInRow ? glm::vec2(SPELLS_LENGTH, SPELL_BUTTON)
                                         : glm::vec2(SPELL_BUTTON, SPELLS_LENGTH);
    a.spells = {{MARGIN, MARGIN}, spells};
    const glm::vec2 powerUps = powerUpsInColumn ? glm::vec2(POWER_UP, POWER_UPS_LENGTH)
                                                : glm::vec2(POWER_UPS_LENGTH, POWER_UP);
    a.powerUps = {{w - MARGIN - powerUps.x, MARGIN}, powerUps};
    a.menu = {{w - MARGIN - MENU_BUTTON, h - MARGIN - MENU_BUTTON}, glm::vec2(MENU_BUTTON)};
    // The top edge left of the menu button.
    const float top = w - 2 * MARGIN - MENU_BUTTON - GAP;
    const float healthWidth = std::min(HEALTH.x, top);
    a.health = {{MARGIN, h - MARGIN - HEALTH.y}, {healthWidth, HEALTH.y}};
    if (counterBeside) {
        const float width = std::min(COUNTER.x, top - healthWidth - GAP);
        a.counter = {{MARGIN + healthWidth + GAP, h - MARGIN - COUNTER.y}, {width, COUNTER.y}};
    } else if (top >= COUNTER_MIN_WIDTH) {
        a.counter = {{MARGIN, h - MARGIN - COUNTER_DROP - COUNTER.y},
                     {std::min(COUNTER.x, top), COUNTER.y}};
    } else {  // too short beside the menu button: under it, across the top
        a.counter = {{MARGIN, h - MARGIN - MENU_BUTTON - GAP - COUNTER.y},
                     {std::min(COUNTER.x, w - 2 * MARGIN), COUNTER.y}};
    }
    a.fits = healthWidth >= HEALTH_MIN_WIDTH && a.counter.size.x >= COUNTER_MIN_WIDTH &&
             a.PiecesFit(room) && a.PlaceAlert(room);
    return a;
}

bool HudArrangement::PiecesFit(glm::vec2 room) const {
    // Each thumb's pieces keep to its own half, so a left hand's mirror finds them there too.
    if (spells.max().x > room.x / 2 || powerUps.min.x < room.x / 2) return false;
    const std::array<const Box*, 5> pieces = {&spells, &powerUps, &health, &counter, &menu};
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Inside(*pieces[i], room)) return false;
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (!Apart(*pieces[i], *pieces[j], GAP)) return false;
    }
    return true;
}

// Across the middle at its full width where it passes the pieces above and below it, else
// narrowed to clear the menu button's column; narrower, it grows taller for its lines.
bool HudArrangement::PlaceAlert(glm::vec2 room) {
    const float full = std::min(ALERT.x, room.x - 2 * ALERT_MARGIN);
    const float clear = std::min(full, room.x - 2 * (MARGIN + MENU_BUTTON + GAP));
    const std::array<const Box*, 5> pieces = {&spells, &powerUps, &health, &counter, &menu};
    const float wanted = ALERT_HEIGHT * room.y;
    for (float width : {full, clear}) {
        if (width <= 0) continue;
        const glm::vec2 size{width, ALERT.y * ALERT.x / width};
        const float left = (room.x - width) / 2;
        float low = ALERT_MARGIN, high = room.y - ALERT_MARGIN;
        for (const Box* p : pieces) {
            if (p->max().x + GAP <= left || left + width + GAP <= p->min.x) continue;
            if (p->min.y + p->size.y / 2 < wanted)
                low = std::max(low, p->max().y + GAP);
            else
                high = std::min(high, p->min.y - GAP);
        }
        if (high - low < size.y) continue;
        const float centre = std::clamp(wanted, low + size.y / 2, high - size.y / 2);
        alert = {{left, centre - size.y / 2}, size};
        return true;
    }
    alert = {{(room.x - full) / 2, wanted - ALERT.y / 2}, {full, ALERT.y}};
    return false;
}

}  // namespace pm
