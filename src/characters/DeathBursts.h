// The motes a character leaves where it dies, so its fading rise reads as a departure. A few
// burst effects live for the whole run and are reused, so a wave of deaths creates nothing
// once the first ones have run. The last kill of a level gets a bigger, golden one.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

class Material;
class ParticleSystem;

class DeathBursts : public SceneModule {
public:
    enum class Kind {
        ENEMY,       // an enemy gone
        LAST_ENEMY,  // the kill that wins the level
        PLAYER,      // on real time: the game stands still while the player dies
    };

    // Effects that may run at once before another has to be made.
    static constexpr int POOL_SIZE = 6;
    // Enough motes for the biggest kind: reserved up front, so no burst allocates.
    static constexpr int MAX_MOTES = 160;

    explicit DeathBursts(Scene& scene) : scene_(scene) {}

    // Starts a burst of `kind` around `feet`, a dying character's position on the floor.
    ParticleSystem* Play(Kind kind, const glm::vec3& feet);
    // The effects made so far, running or not.
    size_t size() const { return pool_.size(); }

private:
    void Warm();
    ParticleSystem* Free();
    ParticleSystem* Make();

    Scene& scene_;
    Ref<SceneObject> root_;
    std::vector<Ref<ParticleSystem>> pool_;
    std::shared_ptr<Material> material_;
};

}  // namespace pm
