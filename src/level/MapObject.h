// Anything that stands on a cell of a level's grid; the base of characters and obstacles.
#pragma once

#include "level/GridPos.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class LevelSection;

class MapObject : public Component {
public:
    // Places the object on a cell at once, with no animation; false (and nothing changed)
    // when the cell cannot be entered.
    bool MoveTo(GridPos newPosition);

    GridPos position;
    bool isSolid = false;

    // Whether a line of sight that meets it ends there: terrain does, characters do not.
    virtual bool HidesFromSight() const { return false; }

    LevelSection* owner() const { return owner_.get(); }

protected:
    // A plain map object blocks its cell from its start on.
    void Start() override;

    Ref<LevelSection> owner_;
    friend class LevelArea;
};

}  // namespace pm
