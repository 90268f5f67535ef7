// Grows the menu's panels and the dialogs on from the size their canvas gives them (as far as
// the smallest room fits) to the chosen UI size, each as far as it fits in the safe area by
// itself: a short dialog reaches the full size on a phone held sideways where the tall menu
// cannot. The grids that fit themselves (the results' box, the selector's levels) may grow
// as much further. Checked every frame, so a change of size or a turn of the phone shows at
// once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Canvas;
class GridLayoutGroup;
class SceneObject;

class PanelSizer : public Component {
public:
    // Kept clear of the safe area's edges, in reference pixels.
    static constexpr float MARGIN = 12;

    // Scene fields: the canvas the panels are on, and the panels, each centred on its pivot.
    Ref<Canvas> canvas;
    std::vector<Ref<SceneObject>> panels;
    // Each grid with the largest scale it was laid out to take.
    struct Grid {
        Ref<GridLayoutGroup> grid;
        float maxScale = 1;
    };
    std::vector<Grid> grids;

    // The UI size a panel is drawn at (1.5 for 150%), as last fitted.
    float SizeOf(const SceneObject& panel) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Fit();
};

}  // namespace pm
