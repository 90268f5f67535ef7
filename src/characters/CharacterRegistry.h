// The scene's characters in creation order, kept apart by side, and the questions asked of
// them every frame (who is the nearest foe, can it be seen): an enemy looking for a foe
// looks only at the player's side, however large the crowd.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

class Character;

class CharacterRegistry : public SceneModule {
public:
    explicit CharacterRegistry(Scene& scene) : scene_(scene) {}

    void Add(Character& character) {
        characters_.emplace_back(&character);
        sorted_ = false;
    }
    // Live characters in creation order; destroyed ones are dropped here.
    const std::vector<Ref<Character>>& Live() {
        std::erase_if(characters_, [](const Ref<Character>& c) { return !c; });
        return characters_;
    }
    // The characters of one side in creation order. An entry may read null (destroyed since).
    const std::vector<Ref<Character>>& Side(bool isFriend);

    // The nearest living character of the other side strictly within maxDistance; with
    // onlyWhenVisible, one that no obstacle hides. Ties keep the one created first.
    Character* NearestFoe(const Character& character, float maxDistance, bool onlyWhenVisible);
    // Line of sight at the bolts' height from `from` along `d` toward `target`.
    bool IsVisible(const Character& from, const Character& target, glm::vec2 d,
                   float maxDistance) const;

private:
    Scene& scene_;
    std::vector<Ref<Character>> characters_;
    std::vector<Ref<Character>> friends_, enemies_;
    // The sides are sorted again after an add, a loss, and at each new frame: a character
    // takes its side when it is set up, after it has been added.
    bool sorted_ = false;
    int64_t sortedFrame_ = 0;
};

}  // namespace pm
