/*
 * Projects a cube around each light's sphere to the screen and sets that light's bit in the tiles
 * under the projected box. Build sizes and zeroes the grid before marking it, so nothing carries
 * over from an earlier call. MaskAt reads one tile's byte back by pixel and answers for the last
 * Build.
 */
#include "platform/backend/sdl/gl/LightTiles.h"

#include <algorithm>
#include <cmath>

namespace pm {

void LightTiles::Build(const std::vector<Light>& lights, const glm::mat4& viewProjection, int width,
                       int height) {
    // Rounded up so a partial tile at the edge gets a byte: a width of 100 gives (100 + 15) / 16 =
    // 7 columns, the last covering 4 pixels.
    columns_ = width > 0 ? (width + TILE - 1) / TILE : 0;
    rows_ = height > 0 ? (height + TILE - 1) / TILE : 0;
    masks_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    if (masks_.empty()) return;
    const size_t count = std::min(lights.size(), static_cast<size_t>(MAX_LIGHTS));
    for (size_t i = 0; i < count; ++i) {
        const Light& light = lights[i];
        // Negated so that a NaN range is skipped too.
        if (!(light.range > 0.0f)) continue;
        // The screen box of the sphere's bounding cube holds every pixel the light reaches,
        // whatever the projection.
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        bool behind = false;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 offset((corner & 1) ? light.range : -light.range,
                                   (corner & 2) ? light.range : -light.range,
                                   (corner & 4) ? light.range : -light.range);
            const glm::vec4 clip = viewProjection * glm::vec4(light.position + offset, 1.0f);
            if (!(clip.w > 0.0f)) {
                behind = true;  // a corner behind a perspective eye: the box is unbounded
                break;
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        int x0 = 0, y0 = 0, x1 = columns_ - 1, y1 = rows_ - 1;
        if (!behind) {
            // To pixels, one more on each side for the rasteriser's rounding.
            const float px0 = (lo.x * 0.5f + 0.5f) * static_cast<float>(width) - 1.0f;
            const float px1 = (hi.x * 0.5f + 0.5f) * static_cast<float>(width) + 1.0f;
            const float py0 = (lo.y * 0.5f + 0.5f) * static_cast<float>(height) - 1.0f;
            const float py1 = (hi.y * 0.5f + 0.5f) * static_cast<float>(height) + 1.0f;
            if (px1 < 0.0f || py1 < 0.0f || px0 >= static_cast<float>(width) ||
                py0 >= static_cast<float>(height) || std::isnan(px0 + px1 + py0 + py1))
                continue;
            // With a width of 640, a box from -0.5 to 0.5 runs from pixel 159 to 481, so columns 9
            // to 30; the spare pixel brings in column 9.
            x0 = std::max(0, static_cast<int>(std::floor(px0)) / TILE);
            y0 = std::max(0, static_cast<int>(std::floor(py0)) / TILE);
            // The cap keeps the conversion to int in range when a corner near the eye plane
            // projects very far out.
            x1 = std::min(columns_ - 1, static_cast<int>(std::floor(std::min(px1, 1e8f))) / TILE);
            y1 = std::min(rows_ - 1, static_cast<int>(std::floor(std::min(py1, 1e8f))) / TILE);
        }
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                masks_[static_cast<size_t>(y) * static_cast<size_t>(columns_) +
                       static_cast<size_t>(x)] |= bit;
    }
}

uint8_t LightTiles::MaskAt(int pixelX, int pixelY) const {
    const int x = pixelX / TILE, y = pixelY / TILE;
    // The sign is tested on the pixel, not the tile: -5 / 16 is 0 in integer division and would
    // pass as column 0.
    if (pixelX < 0 || pixelY < 0 || x >= columns_ || y >= rows_) return 0;
    return masks_[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
}

}  // namespace pm
