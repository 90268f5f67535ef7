// A named object in the scene tree: parent, ordered children, a transform and components.
// Children are owned by their parent; roots by the scene. Destroy through Scene::Destroy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Ref.h"

namespace pm {

class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flag: an inactive object (or one under an inactive parent) gets no updates.
    bool activeSelf() const { return active_; }
    // Kept current by SetActive and SetParent, so reading it costs no walk up the tree.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- tree ---
    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: to the scene root), appended as last child.
    // With worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const { return children_[index].get(); }
    size_t SiblingIndex() const;
    // A direct child by name, or a descendant by path "A/B/C"; null when absent.
    SceneObject* Find(const std::string& path) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;
    // Changes whenever a child is added or removed (never twice to the same value, across
    // all objects), so a cache built over the children can tell it is stale.
    uint64_t childrenVersion() const { return childrenVersion_; }
    bool destroying() const { return destroying_; }
    // Put away for reuse (Scene::Retire): out of play, its components out of the scene's
    // registry, until Scene::Reuse brings it back.
    bool retired() const { return retired_; }

    // A promise that this object and everything under it keep their placement, meshes and
    // materials for as long as they exist (a level's floor): the renderer merges their meshes
    // once and walks them no more. A change under it is not seen, except a direct child added
    // or removed, or this object moved, shown or hidden; clear the flag to change the rest.
    bool isStatic = false;

    // --- transform (local) ---
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // --- transform (world) ---
    // World placement is cached per object and rebuilt only when this object's local values,
    // or a parent's world placement, changed since it was last read (see WorldCache below).
    const glm::mat4& LocalToWorld() const { return World().matrix; }
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    // Changes whenever this object's world placement is rebuilt, and only then: while it reads
    // the same, so does every placement worked out from it.
    uint64_t worldStamp() const { return World().stamp; }
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Euler angles in degrees, applied z, then x, then y (yaw last), as a tilted camera wants.
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* t = ComponentAs<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (T* t = ComponentAs<T>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // On this object or the nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object and all descendants, depth first in child order.
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren<T>(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (auto& c : children_)
            if (T* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (T* t = ComponentAs<T>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out);
    }

    // The world placement as last computed, with the local values and parent stamp it came
    // from. The local fields are plain members anyone may write, so staleness is found by
    // comparing them with what the cache was built from; `stamp` changes on each rebuild,
    // which tells the children that their own caches are stale too.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: never built (or invalidated)
        glm::mat4 matrix{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
        uint64_t inverseStamp = 0;  // the stamp `inverse` was built for
        glm::mat4 inverse{1.0f};
    };
    const WorldCache& World() const;
    const glm::mat4& WorldInverse() const;
    // Recomputes activeInHierarchy here and below after a flag or parent change.
    void RefreshActiveInHierarchy();
    void ChildrenChanged() { childrenVersion_ = ++lastChildrenVersion_; }
    static inline uint64_t lastChildrenVersion_ = 0;

    Scene* scene_;
    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    mutable WorldCache world_;
    bool destroying_ = false;
    bool retired_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    uint64_t childrenVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pm
