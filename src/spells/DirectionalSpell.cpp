/*
 * Supplies directional spells with a placed projectile and their two sounds. A projectile is
 * sought in the engine's pool, then instantiated from its template, then made as an empty object;
 * whichever succeeds gets the same start position. Engine and caster are looked up again on each
 * call, as either may be gone.
 */
#include "spells/DirectionalSpell.h"

#include <glm/geometric.hpp>

#include "characters/Character.h"
#include "game/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace pm {
namespace {
constexpr float FLIGHT_HEIGHT = 0.5f;
}  // namespace

SceneObject* DirectionalSpell::PlaceProjectile(const std::string& templatePath,
                                               const std::string& name, glm::vec2 vector) const {
    Engine* e = engine_.get();
    Character* caster = owner.get();
    if (!e || !caster) return nullptr;
    Scene& scene = e->scene();
    SceneObject* projectile = e->bolts.Take(scene, templatePath, e->sceneObject());
    if (!projectile) projectile = Resources::Instantiate(templatePath, scene, &e->sceneObject());
    // The loader has logged the missing template; the cube alone still makes a working bolt.
    if (!projectile) {
        // "a/b/Bolt" gives "Bolt"; without a slash, rfind's npos plus 1 wraps to 0 and the whole
        // path is kept.
        std::string fallback =
            name.empty() ? templatePath.substr(templatePath.rfind('/') + 1) : name;
        projectile = scene.CreateObject(fallback, &e->sceneObject());
    } else if (!name.empty() && projectile->name() != name) {
        projectile->SetName(name);
    }
    float length = glm::length(vector);
    // (3, 4) becomes (0.6, 0.8); a zero vector stays zero instead of dividing by zero, leaving the
    // bolt on the caster's cell.
    glm::vec2 n = length > 0 ? vector / length : glm::vec2(0.0f);
    // A caster in mid-jump already holds its target cell, so the bolt starts from there.
    projectile->SetPosition({static_cast<float>(caster->position.x) + n.x, FLIGHT_HEIGHT,
                             static_cast<float>(caster->position.y) + n.y});
    return projectile;
}

SceneObject* DirectionalSpell::Shelf(const std::string& templatePath) const {
    Engine* e = engine_.get();
    return e ? e->bolts.Shelf(e->scene(), templatePath) : nullptr;
}

void DirectionalSpell::LoadSounds(const std::string& shot, const std::string& hit) {
    // Later calls return here even with other paths, so the first pair stays for this spell's
    // lifetime.
    if (soundsLoaded_) return;
    shotSound_ = LoadClip(shot);
    hitSound_ = LoadClip(hit);
    soundsLoaded_ = true;
}

}  // namespace pm
