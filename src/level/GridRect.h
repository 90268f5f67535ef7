// An integer rectangle of grid cells: x, y of its first cell and its size in cells.
#pragma once

namespace pm {

struct GridRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const GridRect&, const GridRect&) = default;
};

}  // namespace pm
