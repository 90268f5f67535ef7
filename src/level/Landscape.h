// The land under and around a level, on the floor object: themed ground over the whole map
// with a hole where the arena's tiles lie, a stone rim and a low cliff that set the arena
// off as the playing field, and trees, bushes and the like scattered outside it. It is
// scenery only: no collider, no obstacle, no draw from the game's random source (its layout
// has its own seed), so a level plays exactly as it would on a bare plane.
// Cheap to draw: two meshes, the ground in large unlit quads, the dressing merged into one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace pm {

class Landscape : public Component {
public:
    enum class Theme { MEADOW, SWAMP, FEN, FROST, EMBER, STONE };

    // The map the floor object covers, in its own units (it is placed at scale 2).
    static constexpr float MAP_WIDTH = 111, MAP_DEPTH = 46;
    // How far the land lies below the arena's tiles, and the rim's width round them.
    static constexpr float DROP = 0.7f;
    static constexpr float RIM = 0.3f;
    // Room kept free round the arena before any dressing, whatever its height.
    static constexpr float CLEAR_EDGE = 1.2f;
    // The most vertices the dressing may take: every one is shaded each frame.
    static constexpr size_t DRESSING_VERTEX_BUDGET = 9000;

    // One piece of dressing: a model path, where it stands on the land (world x, z), its turn
    // about the vertical in degrees and its scale.
    struct Piece {
        std::string model;
        float x = 0, z = 0, turn = 0, scale = 1;
        bool operator==(const Piece&) const = default;
    };

    // The theme whose floor tint lies nearest the level's grid colour.
    static Theme ThemeFor(const glm::vec4& gridColor);
    static const char* ThemeName(Theme theme);

    // The dressing of an arena of `width` x `height` cells on `theme`, laid out from `seed`:
    // the same arguments give the same pieces. `mapMin`/`mapMax` bound the map in world x, z.
    // `heightOf` tells a model's height (world units at scale 1) so tall ones keep further
    // from the arena, where the tilted view cannot lay them over its cells.
    static std::vector<Piece> Layout(int width, int height, Theme theme, uint32_t seed,
                                     glm::vec2 mapMin, glm::vec2 mapMax,
                                     const std::function<float(const std::string&)>& heightOf);

    // Builds the land for an arena of `width` x `height` cells (world x from -0.5, z from
    // -0.5, tiles at height 0) under this object, whose placement must already be set.
    void Build(int width, int height, const glm::vec4& gridColor, uint32_t seed);

    Theme theme() const { return theme_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    Theme theme_ = Theme::MEADOW;
    std::vector<Piece> pieces_;
};

}  // namespace pm
