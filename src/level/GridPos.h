// Integer cell coordinates and rectangles of cells on a level's grid.
#pragma once

namespace pm {

struct GridPos {
    int x = 0;
    int y = 0;
    constexpr GridPos() = default;
    constexpr GridPos(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const GridPos&) const = default;
    constexpr GridPos operator+(const GridPos& o) const { return {x + o.x, y + o.y}; }
    constexpr GridPos operator-(const GridPos& o) const { return {x - o.x, y - o.y}; }
};

struct GridRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const GridRect&) const = default;
};

}  // namespace pm
