// A spell fired along a direction as a projectile: its hits count as landed shots, NPCs dodge
// it and the aim power-up corrects it.
#pragma once

#include <memory>
#include <string>

#include "spells/Spell.h"

namespace pm {

class AudioClip;
class Scene;
class SceneObject;

class DirectionalSpell : public Spell {
public:
    bool IsDirectional() const override { return true; }
    // A bolt that lands is a landed shot; burning ground never is.
    bool CountsForAccuracy() const override { return true; }

protected:
    DirectionalSpell(Character* owner, SpellType type) : Spell(owner, type) {}

    // The kind's template under the engine, one cell ahead of the caster along `vector` at
    // the bolts' flight height, renamed unless `name` is empty; an empty object stands in
    // when the template is missing. Null without an engine or a caster.
    // A spare of the kind from the engine's pool comes first: it keeps its name.
    SceneObject* PlaceProjectile(const std::string& templatePath, const std::string& name,
                                 glm::vec2 vector) const;
    // Where the engine keeps the spare projectiles of this template; null without an engine.
    SceneObject* Shelf(const std::string& templatePath) const;
    // The kind's firing and hit sounds, looked up at this spell's first cast only.
    void LoadSounds(const std::string& shot, const std::string& hit);

    std::shared_ptr<const AudioClip> shotSound_, hitSound_;

private:
    bool soundsLoaded_ = false;
};

}  // namespace pm
