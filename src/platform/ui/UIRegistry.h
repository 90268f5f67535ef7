// The scene's UI elements by name, for the script replay and the state dump: each element
// field under its field name, a container's k-th child as "name/k", and buttons also under
// the name of the operation they are bound to ("ConsumeHeal").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace pm {

struct UISnapshot {
    // In registration order: whether the element is shown (active, and opaque through every
    // opacity group above it).
    std::vector<std::pair<std::string, bool>> visible;
    // Elements that carry a text label, with its current text.
    std::vector<std::pair<std::string, std::string>> texts;
};

class UIRegistry : public SceneModule {
public:
    explicit UIRegistry(Scene&) {}

    // A UI element field; registering a name again points it at the new object.
    void Register(const std::string& name, SceneObject* object);
    void Register(const std::string& name, Component* component);
    // A name a button is also found by; such names are not part of the snapshot.
    void RegisterOperation(const std::string& name, SceneObject* object);

    // By name, or "name/k" for the k-th child (from 0, in child order) of a named element,
    // repeatable ("a/0/1"); null when nothing matches or the object is gone.
    SceneObject* Find(const std::string& name) const;

    UISnapshot Snapshot() const;
    // The snapshot as the state dump's "ui" object: {"visible": {...}, "texts": {...}}.
    nlohmann::ordered_json SnapshotJson() const;
    std::string SnapshotJsonText() const;

    // Active in the hierarchy and at alpha 1 through its opacity groups.
    static bool IsShown(const SceneObject& object);

private:
    struct Entry {
        std::string name;
        Ref<SceneObject> object;
    };
    static void Put(std::vector<Entry>& list, const std::string& name, SceneObject* object);
    SceneObject* FindExact(const std::string& name) const;

    std::vector<Entry> fields_;
    std::vector<Entry> operations_;
};

}  // namespace pm
