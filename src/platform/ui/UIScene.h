// The UI components of a scene that the layout pass and the hit test visit, kept as they are
// added so neither has to scan every component of the scene each frame.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

class Canvas;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class SafeArea;

class UIScene : public SceneModule {
public:
    explicit UIScene(Scene&) {}

    void Add(Canvas* canvas);
    void Add(SafeArea* area);
    void Add(HorizontalLayoutGroup* group);
    void Add(GridLayoutGroup* grid);

    // The live ones, in the order they were added.
    std::vector<Canvas*> canvases() { return Live(canvases_); }
    std::vector<SafeArea*> safeAreas() { return Live(safeAreas_); }
    std::vector<HorizontalLayoutGroup*> layoutGroups() { return Live(layoutGroups_); }
    std::vector<GridLayoutGroup*> grids() { return Live(grids_); }

private:
    template <class T>
    static std::vector<T*> Live(std::vector<Ref<T>>& list) {
        std::erase_if(list, [](const Ref<T>& r) { return !r; });
        std::vector<T*> out;
        out.reserve(list.size());
        for (const Ref<T>& r : list) out.push_back(r.get());
        return out;
    }

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<SafeArea>> safeAreas_;
    std::vector<Ref<HorizontalLayoutGroup>> layoutGroups_;
    std::vector<Ref<GridLayoutGroup>> grids_;
};

}  // namespace pm
