// Where the play HUD's pieces go in the room the safe area leaves them, in the HUD's own
// reference pixels: a larger UI size draws each of them larger and so leaves them less room.
// The roomiest arrangement is tried first and denser ones after it (the spells in a row, the
// power-ups in a column, the enemy counter beside the health bar or under the menu button),
// so every piece keeps its size; the inline message narrows and grows taller to pass between
// them. Each thumb's pieces keep to its half. Right-handed: a left hand's HUD is this mirrored.
#pragma once

#include <glm/vec2.hpp>

namespace pm {

class HudArrangement {
public:
    static constexpr float MARGIN = 24;         // from the safe area's edges
    static constexpr float GAP = 10;            // between two pieces at the least
    static constexpr float SPELL_BUTTON = 120;  // about 11 mm on a phone: a thumb's width
    static constexpr float SPELL_GAP = 14;
    static constexpr float SPELLS_LENGTH = 3 * SPELL_BUTTON + 2 * SPELL_GAP;
    static constexpr float POWER_UP = 90;
    static constexpr float POWER_UP_GAP = 10;
    static constexpr float POWER_UPS_LENGTH = 3 * POWER_UP + 2 * POWER_UP_GAP;
    static constexpr float MENU_BUTTON = 90;
    static constexpr glm::vec2 HEALTH{300, 36};
    static constexpr float HEALTH_MIN_WIDTH = 200;  // still reads "100/100"
    static constexpr glm::vec2 COUNTER{360, 44};
    static constexpr float COUNTER_MIN_WIDTH = 320;  // still holds "88/88 MONSTERS"
    static constexpr float COUNTER_DROP = 46;        // its top under the health bar's
    // Tall enough for the three lines of what opens a locked level, at its full width.
    static constexpr glm::vec2 ALERT{620, 150};
    static constexpr float ALERT_MARGIN = 12;
    static constexpr float ALERT_HEIGHT = 0.64f;  // its centre's height, above the player

    // A rect from the room's bottom-left corner.
    struct Box {
        glm::vec2 min{0}, size{0};
        glm::vec2 max() const { return min + size; }
    };

    bool spellsInRow = false;       // else a column up from the corner
    bool powerUpsInColumn = false;  // else a row in from the corner
    bool counterBeside = false;     // else under the health bar
    bool fits = false;              // every piece inside the room and apart from the others
    Box spells, powerUps, health, counter, menu, alert;

    // The first arrangement that fits `room`, or the densest one when none does.
    static HudArrangement In(glm::vec2 room);

private:
    static HudArrangement Build(glm::vec2 room, bool spellsInRow, bool powerUpsInColumn,
                                bool counterBeside);
    bool PlaceAlert(glm::vec2 room);
    bool PiecesFit(glm::vec2 room) const;
};

}  // namespace pm
