// Keeps the tutorial's blinking move area clear of the arena: each frame it finds free room
// inside the safe area beside, under or over the arena as the camera shows it (below the
// instruction card), and sets the area there, as large as it fits up to its designed size:
// the thumb's side first (the right, the left for a left hand) when it has room enough,
// else the largest room. It stays put while a finger is down.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"

namespace pm {

class Camera;
class Engine;
class LevelArea;
class SceneObject;

class TutorialMoveAreaPlacer : public Component {
public:
    // Scene fields: the move area (laid out in the safe area) and the instruction card.
    Ref<Engine> engine;
    Ref<SceneObject> area;
    Ref<SceneObject> card;

    // A square's centre and side, in screen pixels; side 0 when no room was found.
    struct Spot {
        glm::vec2 centre{0.0f};
        float side = 0;
    };
    // A square room in `safe` below `top` and outside `arena`, at most `maxSide` (see above).
    static Spot ChooseSpot(const PixelRect& safe, float top, const PixelRect& arena, float maxSide,
                           bool preferLeft);
    // The screen box of the arena's cells with their rim and what stands on them.
    static PixelRect ArenaOnScreen(const Camera& camera, const LevelArea& area);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec2 designedSize_{0.0f};  // the area's size in reference pixels, as the scene made it
};

}  // namespace pm
