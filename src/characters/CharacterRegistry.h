// The scene's characters in creation order, so the many "who is near me" questions each frame
// do not have to search every component of the scene.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

class Character;

class CharacterRegistry : public SceneModule {
public:
    explicit CharacterRegistry(Scene&) {}

    void Add(Character& character) { characters_.emplace_back(&character); }
    // Live characters in creation order; destroyed ones are dropped here.
    const std::vector<Ref<Character>>& Live() {
        std::erase_if(characters_, [](const Ref<Character>& c) { return !c; });
        return characters_;
    }

private:
    std::vector<Ref<Character>> characters_;
};

}  // namespace pm
