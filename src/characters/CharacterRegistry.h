// The scene's characters in creation order, and the questions asked of them every frame
// (who is the nearest foe, can it be seen), so those need not search every component.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

class Character;

class CharacterRegistry : public SceneModule {
public:
    explicit CharacterRegistry(Scene& scene) : scene_(scene) {}

    void Add(Character& character) { characters_.emplace_back(&character); }
    // Live characters in creation order; destroyed ones are dropped here.
    const std::vector<Ref<Character>>& Live() {
        std::erase_if(characters_, [](const Ref<Character>& c) { return !c; });
        return characters_;
    }

    // The nearest living character of the other side strictly within maxDistance; with
    // onlyWhenVisible, one that no obstacle hides. Ties keep the one created first.
    Character* NearestFoe(const Character& character, float maxDistance, bool onlyWhenVisible);
    // Line of sight at the bolts' height from `from` along `d` toward `target`.
    bool IsVisible(const Character& from, const Character& target, glm::vec2 d,
                   float maxDistance) const;

private:
    Scene& scene_;
    std::vector<Ref<Character>> characters_;
};

}  // namespace pm
