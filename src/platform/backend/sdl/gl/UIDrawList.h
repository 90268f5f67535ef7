// The UI of one frame as triangles in screen pixels (origin bottom-left), and the runs of them
// that share a picture: each run is one draw call, so consecutive elements with the same
// picture (all the glyphs of a label, a row of plain panels) cost one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace pm {

class GlyphAtlas;

struct UIVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// What a run samples: a picture, a glyph atlas (coverage only), or neither (plain white).
struct UISource {
    std::shared_ptr<const Texture> texture;
    GlyphAtlas* atlas = nullptr;
    bool operator==(const UISource& other) const {
        return texture == other.texture && atlas == other.atlas;
    }
};

struct UIDrawCommand {
    UISource source;
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

// Screen rect by its corners, and the texture coordinates at those corners.
struct UIQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};  // at min and at max; v may run either way
};

class UIDrawList {
public:
    void Clear();
    void AddQuad(const UIQuad& quad, const glm::vec4& color, const UISource& source);
    // A fan of points in the quad's 0..1 space (centre first, see RadialFill), mapped onto
    // the quad's rect and its texture coordinates alike.
    void AddFan(const UIQuad& quad, const std::vector<glm::vec2>& fan, const glm::vec4& color,
                const UISource& source);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UIDrawCommand>& commands() const { return commands_; }

private:
    void Extend(const UISource& source, size_t indexCount);

    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIDrawCommand> commands_;
};

}  // namespace pm
