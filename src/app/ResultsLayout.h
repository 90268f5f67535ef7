// The scene's end-of-level results: stars, the rating, the score lines and the share and OK
// buttons in one box, scaled down to fit inside the safe area of any screen.
#pragma once

namespace pm {

class GUIController;
class Scene;
class SceneObject;
class UIRegistry;

void BuildResultsPanel(Scene& scene, SceneObject* canvas, GUIController& gui, UIRegistry& reg);

}  // namespace pm
