// Builds the play HUD inside the safe area and fills its scene fields: the floating stick, the
// spell buttons (the spells' quick slots), the power-up slots, the health bar, the enemy
// counter, the menu button and the inline message; the arrows to enemies out of view; and the
// HudLayout that places those pieces for the hand and the UI size the settings choose.
#pragma once

#include "input/Controls.h"

namespace pm {

class Engine;
class GUIController;
class Scene;
class SceneObject;
class UIRegistry;

class HudBuilder {
public:
    // The stick's ring holds the knob's whole travel from its centre, and a rim; the
    // tutorial's move area shows the same stick.
    static constexpr float STICK_RING = 2 * Controls::MOVE_HANDLE_RANGE + 10;
    static constexpr float STICK_KNOB = 110;

    HudBuilder(Scene& scene, UIRegistry& reg, Controls& controls, GUIController& gui,
               Engine& engine)
        : scene_(scene), reg_(reg), controls_(controls), gui_(gui), engine_(engine) {}

    // The pieces of play under `safe`; the stick first, so every other piece draws over it.
    void BuildHud(SceneObject* safe);
    // Over the play field, under the HUD's own panels, the alerts and the menu.
    void BuildOffscreenArrows(SceneObject* safe);
    // Once every canvas the UI size applies to exists (the rewarded video's included).
    void BuildHudLayout(SceneObject* canvas);

private:
    void BuildStick(SceneObject* safe);
    void BuildSpellButtons(SceneObject* safe);
    void BuildPowerUps(SceneObject* safe);

    Scene& scene_;
    UIRegistry& reg_;
    Controls& controls_;
    GUIController& gui_;
    Engine& engine_;
};

}  // namespace pm
