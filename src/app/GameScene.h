// Builds the game's scene: camera, light, floor, the Engine object with its sibling
// components, the HUD, the alerts and the overlays, and fills their scene fields.
#pragma once

namespace pm {

class Engine;
class Scene;

// Registers the packaged UI templates ("GUI/AlertButton", "GUI/NPCHPSlider").
void RegisterUiTemplates();
// Returns the scene's Engine; its Start runs with the first frame.
Engine* BuildGameScene(Scene& scene);

}  // namespace pm
