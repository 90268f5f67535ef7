// The pieces of the play HUD that the layout tests hold inside the safe area and apart, by name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/Engine.h"
#include "input/Controls.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/GUIController.h"

namespace pm::test {

// Gathers non-owning pointers to live scene objects, paired with names for test messages, so the
// list is valid only while those objects exist. The engine's controls and GUI controller must be
// set up before the call.
inline std::vector<std::pair<std::string, SceneObject*>> HudPieces(Engine& engine) {
    Controls& k = *engine.controls;
    GUIController& gui = *engine.guiController;
    std::vector<std::pair<std::string, SceneObject*>> pieces = {
        {"spellButton1", &k.spellButton1->sceneObject()},
        {"spellButton2", &k.spellButton2->sceneObject()},
        {"spellButton3", &k.spellButton3->sceneObject()},
        {"HP", &k.HPManaCanvas->sceneObject()},
        {"monsterCount", &engine.monsterCount->sceneObject()},
        {"menu", &k.menuButton->sceneObject()},
        {"inlineAlert", &gui.inlineAlertText->sceneObject()}};
    // Numbered from zero in child order: three children add powerUp0 to powerUp2 after the fixed
    // entries, an empty panel adds none.
    for (size_t i = 0; i < gui.quickSlots.powerUpsPanel->childCount(); ++i)
        pieces.push_back({"powerUp" + std::to_string(i), gui.quickSlots.powerUpsPanel->child(i)});
    return pieces;
}

}  // namespace pm::test
