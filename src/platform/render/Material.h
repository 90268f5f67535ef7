// How a surface is drawn: a colour, an optional texture and a blend mode. Shared by
// reference, so changing a material changes every renderer that uses it; Copy() makes an
// independent one.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace pm {

enum class BlendMode { OPAQUE, ALPHA, ADDITIVE };

class Material {
public:
    Material() = default;
    explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.0f))
        : name(std::move(name)), color(color) {}

    std::string name;
    // Multiplies the texture and the vertex colours; alpha is the opacity.
    glm::vec4 color{1.0f};
    // Light the surface gives off itself, added after lighting (a hit's white flash).
    glm::vec3 emission{0.0f};
    // Resource path of the texture ("" for none) and the texture itself once loaded.
    std::string texturePath;
    std::shared_ptr<Texture> texture;
    BlendMode blendMode = BlendMode::OPAQUE;
    // Lit by the scene's lights; effects and glow are drawn unlit.
    bool lit = true;

    // A new material with the same values; changing it leaves this one alone (the texture
    // itself stays shared, it is not copied).
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

}  // namespace pm
