// Which play controls are on screen.
#pragma once

namespace pm {

enum class ControlsStateType { WORLD = 0, DUNGEON = 1 };

// The defaults describe the world layout with each optional control hidden and zooming off, so a
// caller sets just the flags it needs.
struct ControlsState {
    ControlsStateType type = ControlsStateType::WORLD;
    bool canZoom = false;
    bool showHP = false;
    bool showPowerUps = false;
    bool showAttack1 = false;
    bool showAttack2 = false;
    bool showAttack3 = false;
    bool showMenu = false;
    bool showMonsterCount = false;
    bool operator==(const ControlsState&) const = default;
};

}  // namespace pm
