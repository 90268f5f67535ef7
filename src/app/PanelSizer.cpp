/*
 * Fits each panel by measuring its screen rectangle at scale 1, then enlarging it within the room
 * around its centre. Start and Update run the same fit, which carries nothing over between frames.
 * SizeOf reads back the scale that fit left on the panel.
 */
#include "app/PanelSizer.h"

#include <algorithm>

#include "game/GameSettings.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace pm {
namespace {

// The screen's safe area, or the whole screen where it has none.
PixelRect SafeRect(const Screen& screen) {
    const PixelRect& safe = screen.safeArea();
    if (safe.width > 0 && safe.height > 0) return safe;
    return {0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

}  // namespace

void PanelSizer::Start() {
    Fit();
}

void PanelSizer::Update() {
    Fit();
}

float PanelSizer::SizeOf(const SceneObject& panel) const {
    const Canvas* c = canvas.get();
    return (c ? c->ComputeUserScale() : 1.0f) * panel.localScale.x;
}

void PanelSizer::Fit() {
    const Canvas* c = canvas.get();
    if (!c) return;
    const float wanted = static_cast<float>(scene().Module<GameSettings>().uiScale()) / 100.0f;
    // Growth still missing after the canvas's own: 150% wanted on a canvas at 1.2 leaves 1.25.
    const float most = std::max(1.0f, wanted / c->ComputeUserScale());  // past the canvas
    const float scale = c->ComputeScaleFactor();
    const PixelRect safe = SafeRect(scene().Module<Screen>());
    for (const Ref<SceneObject>& p : panels) {
        SceneObject* panel = p.get();
        if (!panel) continue;
        // Undoes the last fit before measuring, so growth cannot compound.
        panel->localScale = {1, 1, 1};
        const PixelRect r = RectTransform::Of(*panel).screenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        // Grown about its centre: the room is twice the nearer edge's distance on each axis.
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        const float margin = MARGIN * scale;
        const float roomX = 2 * (std::min(cx - safe.x, safe.x + safe.width - cx) - margin);
        const float roomY = 2 * (std::min(cy - safe.y, safe.y + safe.height - cy) - margin);
        // Room 500 x 330 around a 400 x 300 panel gives min(1.25, 1.1) = 1.1; a panel without room
        // stays at 1.
        const float grow = std::clamp(std::min(roomX / r.width, roomY / r.height), 1.0f, most);
        panel->localScale = {grow, grow, 1};
    }
    // Multiplies the stored limit, not the grid's current one, which would climb every frame.
    for (const Grid& g : grids)
        if (GridLayoutGroup* grid = g.grid.get()) grid->maxScale = g.maxScale * most;
}

}  // namespace pm
