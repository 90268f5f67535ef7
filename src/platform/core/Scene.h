// The scene: the object tree, the component registry (creation order), the scheduler,
// deferred destruction, and per-scene modules (physics, UI, audio, ...) that hook the
// frame's phases through FrameSystem.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"

namespace pm {

// A per-scene module that takes part in the frame (see FrameLoop for the order).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Between frames, before time advances: where a replay applies the window's own changes
    // (size, focus), at the moment a window system delivers them.
    virtual void WindowPhase() {}
    // Input events, touches and UI clicks are delivered here, before any Start/Update.
    virtual void InputPhase() {}
    // dt is this frame's game step; bodies move and new contacts are reported.
    virtual void PhysicsPhase(float /*dt*/) {}
    // After routines, before drawing: things that follow others (listener, layout).
    virtual void LatePhase() {}
    virtual void RenderPhase() {}
};

class SceneModule {
public:
    virtual ~SceneModule() = default;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Takes effect at the end of the current frame (or `delay` seconds of game time later),
    // children included; every Ref to them reads null afterwards.
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);
    // Destroys at once (teardown and tools); never call from inside a component hook.
    void DestroyImmediate(SceneObject* object);
    // Puts `object` away instead of destroying it, when Destroy would (at the end of the frame
    // or `delay` seconds of game time later, after that flush's destruction): it is made
    // inactive and moved under `shelf` (none: stays where it is), and for it and everything
    // under it the components leave the registry and hear OnRetire, and every Ref to any of
    // them reads null, as after a Destroy. Nothing is freed: Reuse brings it back. A shelf
    // gone by then: the object is destroyed.
    void Retire(SceneObject* object, SceneObject* shelf, float delay = 0);
    // Retires at once (filling a pool); never call from inside a component hook.
    void RetireNow(SceneObject& object, SceneObject* shelf);
    // Brings a retired object back, moved under `parent` (appended, its local placement
    // kept) when that is another, as though just created: it is made active, and its
    // components and those of the retired objects under it reached through children that are
    // active themselves join the registry in the order they were first created, hear OnReuse
    // and are started again before their next Update. A child left inactive stays retired,
    // to be brought back on its own.
    void Reuse(SceneObject& object, SceneObject* parent);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // A root by name, or a path from a root ("Canvas/PowerUpIcon").
    SceneObject* Find(const std::string& path) const;

    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && !c->destroying_)
                if (T* t = ComponentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroying_)
                if (T* t = ComponentAs<T>(c)) out.push_back(t);
        return out;
    }

    Scheduler& scheduler() { return scheduler_; }

    // The scene's module of type T, created (with this scene) on first use.
    template <class T>
    T& Module() {
        if (T* existing = FindModule<T>()) return *existing;
        auto owned = std::make_unique<T>(*this);
        T* raw = owned.get();
        modules_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        const size_t slot = ModuleSlot<T>();
        if (moduleSlots_.size() <= slot) moduleSlots_.resize(slot + 1, nullptr);
        moduleSlots_[slot] = raw;
        if constexpr (std::is_base_of_v<FrameSystem, T>) systems_.push_back(raw);
        return *raw;
    }
    template <class T>
    T* FindModule() const {
        // One index: modules are looked up on every frame's hot paths (the screen alone a few
        // times for every health bar).
        const size_t slot = ModuleSlot<T>();
        return slot < moduleSlots_.size() ? static_cast<T*>(moduleSlots_[slot]) : nullptr;
    }
    const std::vector<FrameSystem*>& systems() const { return systems_; }

    // Frame phases, called by FrameLoop.
    void RunPendingStarts();
    void RunUpdates();
    void FlushDestroyed();
    // Physics reports a contact to every enabled component of `object`.
    void SendTriggerEnter(SceneObject& object, Collider& other);

    size_t componentCount() const;
    // Components that Update visits now: started, enabled, active, with an Update of their own.
    size_t updateCount() const;

private:
    friend class SceneObject;
    friend class Component;
    // Puts the component on the update list or takes it off, as its state now says.
    void RefreshUpdateEntry(Component& component);
    void AddToUpdates(Component& component);
    void RemoveFromUpdates(Component& component);
    // Merges what was added during the update pass and closes the gaps.
    void SettleUpdates();
    uint64_t NextTransformStamp() { return ++transformStamp_; }
    void Register(Component& component);
    // Empties the component's slot in the registry at once; the gap closes at the flush.
    void Unregister(Component& component);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    void RetireTree(SceneObject& object);
    void CollectReused(SceneObject& object, bool top);
    void RunRetirements(double now);
    void DestroyNow(std::vector<Ref<SceneObject>> batch);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where removed
    // Each slot's creation order, kept for the holes too, so the list stays sorted by it: a
    // component's slot is found by a search, and closing the gaps touches no component.
    std::vector<uint64_t> registryOrders_;
    // What RunUpdates visits, sorted by creation order; null where removed. Additions that do
    // not go last, and all those made while the pass runs, wait in `addedDuringUpdates_`
    // (sorted too) so no slot moves under the pass.
    std::vector<Component*> updates_;
    std::vector<Component*> addedDuringUpdates_;
    bool updating_ = false;
    bool updateHoles_ = false;
    uint64_t updatesMaxOrder_ = 0;  // the newest component pushed since the last settle
    uint64_t nextOrder_ = 0;
    uint64_t transformStamp_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct Delayed {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;
    struct Retiring {
        Ref<SceneObject> object;
        Ref<SceneObject> shelf;
        bool toShelf;
        double at;
    };
    std::vector<Retiring> retiring_;
    // Scratch kept between frames, so starting and reusing allocate nothing once warm.
    std::vector<Ref<Component>> startBatch_, deferredStarts_;
    std::vector<Component*> reused_;
    Scheduler scheduler_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneModule>>> modules_;
    // The modules by their type's slot, null where this scene has none of that type.
    std::vector<SceneModule*> moduleSlots_;
    // A small number for each module type, the same in every scene, handed out on first use.
    static size_t NextModuleSlot() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t ModuleSlot() {
        static const size_t slot = NextModuleSlot();
        return slot;
    }
    std::vector<FrameSystem*> systems_;
    bool tearingDown_ = false;
    size_t registryHoles_ = 0;  // null slots in components_
};

}  // namespace pm
