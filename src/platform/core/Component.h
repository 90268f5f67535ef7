// A role attached to a scene object. The scene calls the hooks at fixed moments:
// Awake when the component is added, Start once before its first Update, Update every
// frame (creation order), OnTriggerEnter when its object's trigger meets another collider,
// OnDestroy when its object (or the component) is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace pm {

class SceneObject;
class Scene;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *object_; }
    Scene& scene() const;
    bool started() const { return started_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active with all its parents.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it ends when this component does.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Named delayed and repeating calls on game time; cancelled by name.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    Component() = default;

    // Called once, when the component is added.
    virtual void Awake() {}
    // Called once, before the first Update.
    virtual void Start() {}
    // Called every frame for started, enabled components; read Time::deltaTime(), never a clock.
    // A component that keeps this default is taken off the scene's update list after one call.
    virtual void Update() { hasUpdate_ = false; }
    // The object's collider began touching `other`.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // The component is being removed; references to it still work during the call.
    virtual void OnDestroy() {}
    // Its object is put away for reuse (Scene::Retire): let go of what OnDestroy would,
    // without the game's reaction to a removal. References to it still work during the call.
    virtual void OnRetire() {}
    // Its object is back in play (Scene::Reuse), as though just added: what Awake would do.
    virtual void OnReuse() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class PhysicsWorld;
    SceneObject* object_ = nullptr;
    bool started_ = false;
    bool enabled_ = true;
    bool destroying_ = false;
    bool hasUpdate_ = true;  // until the default Update runs once
    bool inUpdateList_ = false;
    size_t updateIndex_ = 0;  // slot in the scene's update list, while in it
    uint64_t order_ = 0;      // creation sequence: the scene's lists are sorted by it
};

}  // namespace pm
