// Builds the in-game menu: its root with the dimmed backdrop, the main panel (resume, sound,
// vibration, how to play, leave the level) and the "How to play" panel, and binds the HUD's
// menu button to it.
#pragma once

namespace pm {

class Button;
class Engine;
class MenuController;
class Scene;
class SceneObject;
class UIRegistry;

// The menu goes under `canvas`, over the HUD; alerts built later are drawn over it.
MenuController* BuildMenu(Scene& scene, SceneObject* canvas, Engine& engine, Button* menuButton,
                          UIRegistry& reg);

}  // namespace pm
