// A scene stepped at 1/60 s with helpers to place boxes and record the contacts they hear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

namespace pm::test {

// Writes "object<-other" to the journal for every contact its object hears.
class ContactProbe : public Component {
public:
    // Keeps a reference, so the journal must outlive the probe. Probes given the same journal
    // write into one list, which is what lets a test check the order of contacts across objects.
    explicit ContactProbe(std::vector<std::string>& journal) : journal_(journal) {}
    // Optional reaction to a contact; left empty, the probe only records.
    std::function<void(Collider&)> onContact;

protected:
    void OnTriggerEnter(Collider& other) override {
        journal_.push_back(sceneObject().name() + "<-" + other.sceneObject().name());
        // Runs after the entry is written, so a handler that destroys objects or clears this
        // callback does not change what was recorded.
        if (onContact) onContact(other);
    }

private:
    std::vector<std::string>& journal_;
};

// Adds builders on top of the stepped scene. The pointers they return belong to objects in the
// scene, so a test that destroys such an object must not use its pointer afterwards.
class PhysicsFixture : public SceneFixture {
protected:
    BoxCollider* Box(const std::string& name, const glm::vec3& position,
                     const glm::vec3& size = glm::vec3(1.0f), bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject* object = scene.CreateObject(name, parent);
        // Relative to the parent when one is given, otherwise the place in the world.
        object->localPosition = position;
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    BoxCollider* Trigger(const std::string& name, const glm::vec3& position,
                         const glm::vec3& size = glm::vec3(1.0f)) {
        return Box(name, position, size, true);
    }
    ContactProbe* Listen(SceneObject& object) { return object.AddComponent<ContactProbe>(journal); }
    // Listens on the collider's own object. When the body sits on a parent, pass that parent to
    // the other overload to hear contacts there.
    ContactProbe* Listen(Collider* collider) { return Listen(collider->sceneObject()); }
    // Velocity is in units per second: 6 along x moves the object 0.1 in a step of 1/60 s.
    Rigidbody* Body(SceneObject& object, const glm::vec3& velocity) {
        auto* body = object.AddComponent<Rigidbody>();
        body->velocity = velocity;
        return body;
    }
};

}  // namespace pm::test
