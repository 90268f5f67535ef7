// Bolts made ahead of their casts. Each kind keeps spare projectiles, built whole (its
// template, behaviour, sound source, body and the parts its start builds) and put away on a
// shelf, an inactive root object of the scene. A cast takes one back as though it had just been
// created, and a bolt whose flight is over goes back on its shelf instead of being destroyed,
// so a volley builds nothing and allocates nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace pm {

class Scene;
class SceneObject;

class BoltPool {
public:
    // Spare projectiles of each kind at a level's start: a fight rarely has a dozen bolts of a
    // kind in the air. More at once are made as they are cast and kept afterwards.
    static constexpr size_t SPARE = 48;

    // Builds one projectile of a kind under `parent`, as its cast and start would.
    using Make = SceneObject* (*)(Scene& scene, SceneObject& parent);

    // Tops the shelf of the kind (its template path) up to `count` spare projectiles.
    void Fill(Scene& scene, const std::string& kind, size_t count, Make make);
    // The shelf of the kind, made on first use.
    SceneObject* Shelf(Scene& scene, const std::string& kind);
    // A spare projectile of the kind back in play, last under `parent`, placed as its template
    // places it, with its parts (PART) still put away for its start; null when none is left.
    SceneObject* Take(Scene& scene, const std::string& kind, SceneObject& parent);
    size_t spareCount(const std::string& kind) const;

private:
    struct Kind {
        std::string path;
        Ref<SceneObject> shelf;
    };
    Kind* Find(const std::string& kind);
    const Kind* Find(const std::string& kind) const;

    std::vector<Kind> kinds_;
};

}  // namespace pm
