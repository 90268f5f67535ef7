// Which point lights can reach each square tile of the screen, as one bit per light. The lit
// shader reads its tile's bits and shades only those lights: a bolt's light then costs the
// pixels it can touch, not every lit pixel of the frame. A light adds nothing beyond its
// range, so skipping it elsewhere changes no pixel.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace pm {

class LightTiles {
public:
    static constexpr int TILE = 16;  // pixels on a side
    static constexpr int MAX_LIGHTS = 8;

    struct Light {
        glm::vec3 position{0.0f};
        float range = 0;
    };

    // Marks, for each light (at most MAX_LIGHTS, in order: bit i is lights[i]), every tile
    // that its sphere of reach covers on a screen of `width` by `height` pixels.
    void Build(const std::vector<Light>& lights, const glm::mat4& viewProjection, int width,
               int height);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Row by row from the bottom of the screen, as the GL window counts pixels.
    const std::vector<uint8_t>& masks() const { return masks_; }
    uint8_t MaskAt(int pixelX, int pixelY) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> masks_;
};

}  // namespace pm
