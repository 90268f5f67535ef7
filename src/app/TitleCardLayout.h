// The scene's title card: the greeting over a level's intro and, before the first frame, the
// loading screen. Full screen behind the notch, its words and mark inside the safe area.
#pragma once

namespace pm {

class Engine;
class Scene;
class SceneObject;
class TitleCard;
class UIRegistry;

TitleCard& BuildTitleCard(Scene& scene, SceneObject* canvas, Engine& engine, UIRegistry& reg);

}  // namespace pm
