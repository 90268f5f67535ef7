// The scene's physics: the registry of colliders and bodies, the physics phase (move bodies,
// report new contacts) and the ray queries behind Physics. Get it with
// scene.Module<PhysicsWorld>().
//
// A contact is reported when a trigger meets another collider (solid or trigger) in a step
// after a step in which they did not touch; it is reported once, to the components of both
// colliders' objects (and of their bodies' objects), and again only after they have been
// apart. Touching faces count. Moves made by bodies are swept, so a small fast box cannot
// pass through a thin one between two frames. Colliders moved by the same body never meet.
// While the game step is 0 (time scale 0) physics stands still: nothing moves, nothing is
// reported, and contacts made meanwhile are reported on the first step after.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/RaycastHit.h"

namespace pm {

class Collider;
class Rigidbody;

class PhysicsWorld : public SceneModule, public FrameSystem {
public:
    // Faces closer than this count as touching, so rounding in the transforms cannot
    // separate boxes that are placed face to face.
    static constexpr float CONTACT_TOLERANCE = 1e-5f;

    explicit PhysicsWorld(Scene& scene);

    // Moves the bodies by velocity * dt, then reports the step's new contacts. Handlers may
    // add and destroy objects and colliders; every contact found in the step is delivered
    // while both of its colliders still exist.
    void PhysicsPhase(float dt) override;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, bool hitTriggers = true) const;
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(const glm::vec3& origin,
                                                     const glm::vec3& direction, float maxDistance,
                                                     bool hitTriggers = true) const;

    // Enabled, on an object active with all its parents, and not being destroyed.
    static bool TakesPart(const Component& component);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // One collider's state for the current step.
    struct Entry {
        Collider* collider;
        const SceneObject* owner;  // the body's object that moves it, or its own object
        Aabb end;                  // after the move
        glm::vec3 moved;           // how far bodies moved it this step
        Aabb swept;                // covers the whole move
        uint32_t id;
        bool trigger;
    };
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
    };
    struct BodyMove {
        const SceneObject* object;
        glm::vec3 delta;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    void DropDead();
    void MoveBodies(float dt);
    // The place of `object` in the move table: its entry, or the empty one it would take.
    size_t MoveSlot(const SceneObject* object) const;
    void GatherEntries();
    void FindTouchingPairs();
    bool Touch(const Entry& a, const Entry& b) const;
    void Report(const Ref<Collider>& self, const Ref<Collider>& other);
    static bool NormalisedRay(const glm::vec3& direction, float maxDistance, glm::vec3& unit);

    Scene& scene_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    uint32_t nextId_ = 1;
    std::vector<uint64_t> touching_;  // pair keys touching after the last step, sorted

    // Scratch for the step, kept to avoid reallocating every frame.
    std::vector<BodyMove> moves_;  // open addressing by object; null object: empty
    bool anyMove_ = false;         // some body took part in the step
    std::vector<Entry> entries_;
    std::vector<Entry> sorted_;
    struct SortKey {
        uint32_t minX;  // the float's bits, in its order
        uint32_t index;
    };
    std::vector<SortKey> keys_, keysScratch_;
    std::vector<uint32_t> triggers_, solids_;  // places in sorted_, in order
    std::vector<Pair> pairs_;
    std::vector<uint64_t> nextTouching_;
};

}  // namespace pm
