#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/RadixSort.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace pm {

namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

bool IsFinite(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z);
}

// The registries keep each item's index in the item (`slot`) for constant-time removal.
template <class T>
using Slot = size_t T::*;

// Swap-removes entry `i`, telling the element moved into its place where it now lives.
template <class T>
void RemoveAt(std::vector<Ref<T>>& list, Slot<T> slot, size_t i) {
    list[i] = std::move(list.back());
    list.pop_back();
    if (i < list.size())
        if (T* moved = list[i].get()) moved->*slot = i;
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, Slot<T> slot, T& item) {
    size_t i = item.*slot;
    if (i >= list.size() || list[i].get() != &item) {
        i = 0;
        while (i < list.size() && list[i].get() != &item) ++i;
        if (i == list.size()) return;
    }
    RemoveAt(list, slot, i);
}

template <class T>
void RemoveDead(std::vector<Ref<T>>& list, Slot<T> slot) {
    for (size_t i = 0; i < list.size();) {
        if (list[i])
            ++i;
        else
            RemoveAt(list, slot, i);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

bool PhysicsWorld::TakesPart(const Component& c) {
    return c.enabled_ && !c.destroying_ && !c.object_->destroying() &&
           c.object_->activeInHierarchy();
}

void PhysicsWorld::Register(Collider& collider) {
    collider.id_ = nextId_++;
    collider.slot_ = colliders_.size();
    colliders_.emplace_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    RemoveFrom(colliders_, &Collider::slot_, collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
    body.slot_ = bodies_.size();
    bodies_.emplace_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    RemoveFrom(bodies_, &Rigidbody::slot_, body);
}

void PhysicsWorld::DropDead() {
    RemoveDead(colliders_, &Collider::slot_);
    RemoveDead(bodies_, &Rigidbody::slot_);
}

void PhysicsWorld::PhysicsPhase(float dt) {
    if (!(dt > 0.0f)) return;  // paused: physics stands still
    DropDead();
    MoveBodies(dt);
    GatherEntries();
    FindTouchingPairs();

    // Collect the whole step's new contacts before any handler runs, so a handler that
    // removes or adds colliders cannot hide a contact of the same step.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> contacts;
    nextTouching_.clear();
    for (const Pair& p : pairs_) {
        nextTouching_.push_back(p.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), p.key))
            contacts.emplace_back(Ref<Collider>(p.a), Ref<Collider>(p.b));
    }
    touching_.swap(nextTouching_);
    entries_.clear();
    pairs_.clear();

    for (auto& [a, b] : contacts) {
        Report(a, b);
        Report(b, a);
    }
}

size_t PhysicsWorld::MoveSlot(const SceneObject* object) const {
    // Fibonacci hashing of the address; the table is a power of two at most half full.
    const uint64_t h =
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
    const size_t mask = moves_.size() - 1;
    size_t i = static_cast<size_t>(h >> 32) & mask;
    while (moves_[i].object && moves_[i].object != object) i = (i + 1) & mask;
    return i;
}

void PhysicsWorld::MoveBodies(float dt) {
    // Each moved object once, its bodies' moves added up, in a table a collider can ask for
    // each object above it.
    size_t size = 16;
    while (size < bodies_.size() * 2) size *= 2;
    moves_.assign(size, BodyMove{nullptr, glm::vec3(0.0f)});
    anyMove_ = false;
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* body = ref.get();
        if (!body) continue;
        SceneObject& object = body->sceneObject();
        glm::vec3 delta = TakesPart(*body) ? body->velocity * dt : glm::vec3(0.0f);
        if (delta != glm::vec3(0.0f)) object.SetPosition(object.position() + delta);
        BodyMove& m = moves_[MoveSlot(&object)];
        if (m.object)
            m.delta += delta;
        else
            m = {&object, delta};
        anyMove_ = true;
    }
}

void PhysicsWorld::GatherEntries() {
    entries_.clear();
    // The last parent known to have no moved body at or above it: a crowd's colliders share
    // their parents, so most of them look up only their own object.
    const SceneObject* stillFromHere = nullptr;
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !TakesPart(*c)) continue;
        const SceneObject* self = &c->sceneObject();
        const SceneObject* owner = nullptr;
        glm::vec3 moved(0.0f);
        // A body further up moves it too (nested bodies add up, nearest first).
        auto add = [&](const SceneObject* o) {
            const BodyMove& m = moves_[MoveSlot(o)];
            if (!m.object) return false;
            if (!owner) owner = o;
            moved += m.delta;
            return true;
        };
        if (anyMove_) {
            add(self);
            const SceneObject* parent = self->parent();
            if (parent && parent != stillFromHere) {
                bool any = false;
                for (const SceneObject* o = parent; o; o = o->parent()) any |= add(o);
                if (!any) stillFromHere = parent;
            }
        }
        Aabb end = c->bounds();
        if (!IsFinite(end)) continue;
        entries_.push_back({c, owner ? owner : self, end, moved, end.Union(end.Translated(-moved)),
                            c->id_, c->isTrigger});
    }
}

void PhysicsWorld::FindTouchingPairs() {
    // Sort and sweep along x over the boxes' swept extents. Sorting small keys and then
    // laying the entries out in order keeps the sweep reading memory front to back.
    const size_t n = entries_.size();
    keys_.resize(n);
    for (size_t i = 0; i < n; ++i)
        keys_[i] = {FloatSortBits(entries_[i].swept.min.x), static_cast<uint32_t>(i)};
    RadixSortByKey(keys_, keysScratch_, [](const SortKey& k) { return k.minX; });
    sorted_.clear();
    for (const SortKey& k : keys_) sorted_.push_back(entries_[k.index]);

    // Solids meet silently, so a solid looks ahead only among the triggers and a trigger
    // among both: a crowd standing in one column is not compared with itself. Each pair is
    // still met once, from the one earlier in the sorted order, as a single list would.
    triggers_.clear();
    solids_.clear();
    for (uint32_t i = 0; i < n; ++i) (sorted_[i].trigger ? triggers_ : solids_).push_back(i);
    pairs_.clear();
    size_t nextTrigger = 0, nextSolid = 0;  // the first of each list after the current one
    for (uint32_t i = 0; i < n; ++i) {
        while (nextTrigger < triggers_.size() && triggers_[nextTrigger] <= i) ++nextTrigger;
        while (nextSolid < solids_.size() && solids_[nextSolid] <= i) ++nextSolid;
        const Entry& a = sorted_[i];
        const float reach = a.swept.max.x + CONTACT_TOLERANCE;
        auto lookAhead = [&](const std::vector<uint32_t>& list, size_t from) {
            for (size_t k = from; k < list.size(); ++k) {
                const Entry& b = sorted_[list[k]];
                if (b.swept.min.x > reach) break;
                if (a.owner == b.owner) continue;  // parts of one moving thing
                if (!a.swept.Intersects(b.swept, CONTACT_TOLERANCE) || !Touch(a, b)) continue;
                const bool aFirst = a.id < b.id;
                pairs_.push_back({PairKey(a.id, b.id), aFirst ? a.collider : b.collider,
                                  aFirst ? b.collider : a.collider});
            }
        };
        lookAhead(triggers_, nextTrigger);
        if (a.trigger) lookAhead(solids_, nextSolid);
    }
    sorted_.clear();
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

bool PhysicsWorld::Touch(const Entry& a, const Entry& b) const {
    if (a.end.Intersects(b.end, CONTACT_TOLERANCE)) return true;
    const glm::vec3 relative = a.moved - b.moved;
    if (relative == glm::vec3(0.0f)) return false;
    // In b's frame, a's centre runs a straight segment; a touches b somewhere along it
    // exactly when that segment meets b's starting box grown by a's half extents.
    const Aabb startA = a.end.Translated(-a.moved);
    const Aabb grownB =
        b.end.Translated(-b.moved).Expanded(a.end.extents() + glm::vec3(CONTACT_TOLERANCE));
    return grownB.SegmentTouches(startA.center(), relative);
}

void PhysicsWorld::Report(const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.get();
    if (!s || !other) return;
    SceneObject& object = s->sceneObject();
    // The body's object hears its colliders' contacts too (a projectile whose box is a child).
    Ref<SceneObject> bodyObject;
    if (Rigidbody* body = s->attachedRigidbody(); body && &body->sceneObject() != &object)
        bodyObject = Ref<SceneObject>(&body->sceneObject());
    scene_.SendTriggerEnter(object, *other);
    if (bodyObject && other) scene_.SendTriggerEnter(*bodyObject, *other);
}

bool PhysicsWorld::NormalisedRay(const glm::vec3& direction, float maxDistance, glm::vec3& unit) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    unit = direction / length;
    return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers) const {
    glm::vec3 unit;
    if (!NormalisedRay(direction, maxDistance, unit)) return false;
    Collider* best = nullptr;
    float bestDistance = 0.0f;
    glm::vec3 bestNormal(0.0f);
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !TakesPart(*c) || (c->isTrigger && !hitTriggers)) continue;
        float distance = 0.0f;
        glm::vec3 normal;
        if (!c->bounds().Raycast(origin, unit, maxDistance, distance, normal)) continue;
        if (!best || distance < bestDistance || (distance == bestDistance && c->id_ < best->id_)) {
            best = c;
            bestDistance = distance;
            bestNormal = normal;
        }
    }
    if (!best) return false;
    hit = RaycastHit{Ref<Collider>(best), origin + unit * bestDistance, bestDistance, bestNormal};
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    glm::vec3 unit;
    if (!NormalisedRay(direction, maxDistance, unit)) return hits;
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !TakesPart(*c) || (c->isTrigger && !hitTriggers)) continue;
        float distance = 0.0f;
        glm::vec3 normal;
        if (c->bounds().Raycast(origin, unit, maxDistance, distance, normal))
            hits.push_back(
                RaycastHit{Ref<Collider>(c), origin + unit * distance, distance, normal});
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider.get()->id_ < y.collider.get()->id_;
    });
    return hits;
}

}  // namespace pm
