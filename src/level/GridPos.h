// Integer cell coordinates on a level's grid (x along world x, y along world z).
#pragma once

namespace pm {

struct GridPos {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPos&, const GridPos&) = default;
    friend GridPos operator+(GridPos a, GridPos b) { return {a.x + b.x, a.y + b.y}; }
    friend GridPos operator-(GridPos a, GridPos b) { return {a.x - b.x, a.y - b.y}; }
};

}  // namespace pm
