// The scene's level selector: a title, the row of difficulty buttons and a grid of one
// button per shown level that fits any screen, all inside the safe area.
#pragma once

namespace pm {

class GUIController;
class Scene;
class SceneObject;
class UIRegistry;

void BuildLevelSelector(Scene& scene, SceneObject* canvas, GUIController& gui, UIRegistry& reg);

}  // namespace pm
