// A picture for the UI: a texture and the pixel rectangle of it to show (bottom-left origin).
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace pm {

struct Sprite {
    std::shared_ptr<Texture> texture;
    // x, y, width, height in the texture's pixels.
    glm::vec4 rect{0.0f};

    // The whole texture; null when there is none.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture) {
        if (!texture) return nullptr;
        auto sprite = std::make_shared<Sprite>();
        sprite->rect = {0, 0, texture->width(), texture->height()};
        sprite->texture = std::move(texture);
        return sprite;
    }
    float width() const { return rect.z; }
    float height() const { return rect.w; }
    // Texture coordinates of the rectangle's bottom-left and top-right corners.
    glm::vec4 uvRect() const {
        if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
        glm::vec2 size(texture->width(), texture->height());
        return {rect.x / size.x, rect.y / size.y, (rect.x + rect.z) / size.x,
                (rect.y + rect.w) / size.y};
    }
};

}  // namespace pm
