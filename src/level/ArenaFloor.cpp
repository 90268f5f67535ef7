#include "level/ArenaFloor.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace pm {
namespace {

// Texture::GetPixel without the call: the bake reads a million of them.
glm::vec4 Texel(const Texture& atlas, int x, int y) {
    if (atlas.pixels().empty()) return glm::vec4(0.0f);
    x = std::clamp(x, 0, atlas.width() - 1);
    y = std::clamp(y, 0, atlas.height() - 1);
    const uint8_t* p = &atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// The atlas's colour at texture coordinates u, v (v = 0 its bottom row), filtered.
glm::vec4 Sample(const Texture& atlas, float u, float v) {
    const float x = u * static_cast<float>(atlas.width()) - 0.5f;
    const float y = v * static_cast<float>(atlas.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const glm::vec4 a = glm::mix(Texel(atlas, x0, y0), Texel(atlas, x0 + 1, y0), fx);
    const glm::vec4 b = glm::mix(Texel(atlas, x0, y0 + 1), Texel(atlas, x0 + 1, y0 + 1), fx);
    return glm::mix(a, b, fy);
}

// The floor's spans in one band of rows: [x0, x1) stretches of `width` not inside a hole.
std::vector<std::pair<float, float>> Spans(float width, float z0, float z1,
                                           const std::vector<glm::vec4>& holes) {
    std::vector<std::pair<float, float>> cut;
    for (const glm::vec4& h : holes)  // x0, z0, x1, z1
        if (h.y <= z0 && h.w >= z1) cut.emplace_back(h.x, h.z);
    std::sort(cut.begin(), cut.end());
    std::vector<std::pair<float, float>> spans;
    float at = -0.5f;
    for (const auto& [lo, hi] : cut) {
        if (lo > at) spans.emplace_back(at, lo);
        at = std::max(at, hi);
    }
    if (at < width - 0.5f) spans.emplace_back(at, width - 0.5f);
    return spans;
}

}  // namespace

glm::vec4 ArenaFloor::TileUv(int k) {
    const float row = static_cast<float>(k % 4), col = static_cast<float>(k / 4);
    return {col * 0.25f + INSET, 1 - (row + 1) * 0.25f + INSET, (col + 1) * 0.25f - INSET,
            1 - row * 0.25f - INSET};
}

std::shared_ptr<Texture> ArenaFloor::Bake(const Texture& atlas, int width) {
    constexpr int SIDE = PERIOD * CELL_PIXELS;
    constexpr size_t ROW_BYTES = CELL_PIXELS * 4;
    // Each tile resampled once (rows top first), then copied to every cell that shows it:
    // the level's load pays for sixteen cells' sampling, not for 256.
    std::vector<std::vector<uint8_t>> tiles(PERIOD);
    for (int k = 0; k < PERIOD; ++k) {
        const glm::vec4 uv = TileUv(k);
        std::vector<uint8_t>& tile = tiles[static_cast<size_t>(k)];
        tile.resize(CELL_PIXELS * ROW_BYTES);
        for (int py = 0; py < CELL_PIXELS; ++py)
            for (int px = 0; px < CELL_PIXELS; ++px) {
                // Two by two samples a pixel: the shown part is larger than a cell here.
                glm::vec4 sum(0.0f);
                for (int s = 0; s < 4; ++s) {
                    const float fx = (static_cast<float>(px) + 0.25f + 0.5f * (s % 2)) /
                                     static_cast<float>(CELL_PIXELS);
                    const float fz = (static_cast<float>(py) + 0.25f + 0.5f * (s / 2)) /
                                     static_cast<float>(CELL_PIXELS);
                    // A cell's low z shows its tile's top, as the quads did.
                    sum += Sample(atlas, glm::mix(uv.x, uv.z, fx), glm::mix(uv.w, uv.y, fz));
                }
                const glm::vec4 c = glm::clamp(sum * 0.25f, 0.0f, 1.0f);
                for (int ch = 0; ch < 4; ++ch)
                    tile[static_cast<size_t>(py) * ROW_BYTES + px * 4 + ch] =
                        static_cast<uint8_t>(std::lround(c[ch] * 255.0f));
            }
    }
    auto picture = std::make_shared<Texture>(SIDE, SIDE);
    picture->name = "Arena Floor";
    std::vector<uint8_t>& pixels = picture->pixels();
    for (int cy = 0; cy < PERIOD; ++cy)
        for (int cx = 0; cx < PERIOD; ++cx) {
            const std::vector<uint8_t>& tile =
                tiles[static_cast<size_t>(((cy * width + cx) % PERIOD + PERIOD) % PERIOD)];
            for (int py = 0; py < CELL_PIXELS; ++py) {
                // Rows go bottom up; cell row 0 is the picture's top.
                const int row = SIDE - 1 - (cy * CELL_PIXELS + py);
                std::copy_n(
                    tile.begin() + static_cast<ptrdiff_t>(py * ROW_BYTES), ROW_BYTES,
                    pixels.begin() + static_cast<ptrdiff_t>(
                                         (static_cast<size_t>(row) * SIDE + cx * CELL_PIXELS) * 4));
            }
        }
    picture->MarkModified();
    return picture;
}

std::shared_ptr<Mesh> ArenaFloor::Build(int width, int height,
                                        const std::vector<GridRect>& blocked) {
    std::vector<glm::vec4> holes;
    std::vector<float> cuts{-0.5f, static_cast<float>(height) - 0.5f};
    for (const GridRect& r : blocked) {
        if (r.width <= 0 || r.height <= 0) continue;
        const float x0 = static_cast<float>(r.x) - 0.5f + HOLE_INSET;
        const float z0 = static_cast<float>(r.y) - 0.5f + HOLE_INSET;
        const float x1 = static_cast<float>(r.x + r.width) - 0.5f - HOLE_INSET;
        const float z1 = static_cast<float>(r.y + r.height) - 0.5f - HOLE_INSET;
        holes.emplace_back(x0, z0, x1, z1);
        cuts.push_back(z0);
        cuts.push_back(z1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    auto mesh = std::make_shared<Mesh>("Arena Floor");
    const float period = static_cast<float>(PERIOD);
    auto add = [&](float x0, float z0, float x1, float z1) {
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (const glm::vec2 p :
             {glm::vec2(x0, z0), glm::vec2(x1, z0), glm::vec2(x1, z1), glm::vec2(x0, z1)}) {
            mesh->vertices.emplace_back(p.x, 0.0f, p.y);
            mesh->normals.emplace_back(0, 1, 0);
            mesh->uv.emplace_back((p.x + 0.5f) / period, 1 - (p.y + 0.5f) / period);
        }
        // The winding the cells' quads had.
        for (uint32_t i : {3u, 1u, 0u, 3u, 2u, 1u}) mesh->triangles.push_back(base + i);
    };
    // Bands of rows cut where a hole begins or ends; neighbouring bands with the same spans
    // are one quad each span.
    const float w = static_cast<float>(width);
    std::vector<std::pair<float, float>> open;
    float openFrom = -0.5f, openTo = -0.5f;
    auto flush = [&] {
        for (const auto& [x0, x1] : open) add(x0, openFrom, x1, openTo);
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float z0 = std::max(cuts[i], -0.5f), z1 = std::min(cuts[i + 1], height - 0.5f);
        if (z1 <= z0) continue;
        std::vector<std::pair<float, float>> spans = Spans(w, z0, z1, holes);
        if (spans != open) {
            flush();
            open = std::move(spans);
            openFrom = z0;
        }
        openTo = z1;
    }
    flush();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace pm
