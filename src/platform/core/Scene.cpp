#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Time.h"

namespace pm {

Scene::Scene() = default;

Scene::~Scene() {
    tearingDown_ = true;
    // Every component hears OnDestroy once, in creation order, while all references still work.
    for (Component* c : components_)
        if (c && !c->destroying_) c->destroying_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) c->OnDestroy();
    for (Component* c : components_)
        if (c) c->MarkDead();
    scheduler_.Clear();
    updates_.clear();
    addedDuringUpdates_.clear();
    components_.clear();
    registryOrders_.clear();
    roots_.clear();
    systems_.clear();
    moduleSlots_.clear();
    modules_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
        parent->ChildrenChanged();
    } else {
        roots_.push_back(std::move(owned));
    }
    return raw;
}

void Scene::Destroy(SceneObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0)
        delayedDestroy_.push_back({Ref<SceneObject>(object), Time::timeAsDouble() + delay});
    else
        pendingDestroy_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (component && component->IsAlive()) pendingComponentDestroy_.emplace_back(component);
}

void Scene::DestroyImmediate(SceneObject* object) {
    if (object && object->IsAlive()) DestroyNow({Ref<SceneObject>(object)});
}

void Scene::Retire(SceneObject* object, SceneObject* shelf, float delay) {
    if (!object || !object->IsAlive()) return;
    retiring_.push_back({Ref<SceneObject>(object), Ref<SceneObject>(shelf), shelf != nullptr,
                         Time::timeAsDouble() + std::max(delay, 0.0f)});
}

void Scene::RetireNow(SceneObject& object, SceneObject* shelf) {
    if (object.destroying_) return;
    object.SetActive(false);
    if (shelf && object.parent_ != shelf) object.SetParent(shelf);
    RetireTree(object);
}

void Scene::RetireTree(SceneObject& object) {
    if (object.retired_) return;  // with all under it, on its own before
    object.retired_ = true;
    for (auto& owned : object.components_) {
        Component& c = *owned;
        if (c.destroying_) continue;
        Unregister(c);
        c.OnRetire();
        c.started_ = false;
        c.RenewToken();
    }
    object.RenewToken();
    for (auto& child : object.children_) RetireTree(*child);
}

void Scene::Reuse(SceneObject& object, SceneObject* parent) {
    if (!object.retired_ || object.destroying_) return;
    if (parent != object.parent_) object.SetParent(parent);
    reused_.clear();
    CollectReused(object, true);
    // Their first creation order, so they take the places in the lists that new ones would.
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    if (!std::is_sorted(reused_.begin(), reused_.end(), byOrder))
        std::sort(reused_.begin(), reused_.end(), byOrder);
    for (Component* c : reused_) {
        Register(*c);
        c->OnReuse();
    }
    reused_.clear();
    object.SetActive(true);
}

void Scene::CollectReused(SceneObject& object, bool top) {
    if (!object.retired_ || (!top && !object.active_)) return;
    object.retired_ = false;
    for (auto& c : object.components_)
        if (!c->destroying_) reused_.push_back(c.get());
    for (auto& child : object.children_) CollectReused(*child, false);
}

void Scene::RunRetirements(double now) {
    size_t kept = 0;
    for (size_t i = 0; i < retiring_.size(); ++i) {
        Retiring& r = retiring_[i];
        SceneObject* o = r.object.get();
        if (!o) continue;
        if (now + 1e-7 >= r.at) {
            SceneObject* shelf = r.shelf.get();
            if (r.toShelf && !shelf)
                DestroyNow({r.object});
            else
                RetireNow(*o, shelf);
            continue;
        }
        if (kept != i) retiring_[kept] = std::move(r);
        ++kept;
    }
    retiring_.erase(retiring_.begin() + static_cast<std::ptrdiff_t>(kept), retiring_.end());
}

SceneObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != rootName || r->destroying_) continue;
        if (slash == std::string::npos) return r.get();
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Register(Component& component) {
    component.order_ = ++nextOrder_;
    components_.push_back(&component);
    registryOrders_.push_back(component.order_);
    pendingStart_.emplace_back(&component);
}

void Scene::Unregister(Component& component) {
    RemoveFromUpdates(component);
    auto at = std::lower_bound(registryOrders_.begin(), registryOrders_.end(), component.order_);
    const auto i = static_cast<size_t>(at - registryOrders_.begin());
    if (i < components_.size() && components_[i] == &component) {
        components_[i] = nullptr;
        ++registryHoles_;
    }
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list.erase(it);
            if (object.parent_) object.parent_->ChildrenChanged();
            object.parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    roots_.push_back(std::move(object));
}

void Scene::RunPendingStarts() {
    // Components added during a Start are started in the same pass; those on inactive
    // objects wait until their object becomes active.
    // The lists trade buffers rather than give them up, so a volley's starts allocate nothing.
    deferredStarts_.clear();
    while (!pendingStart_.empty()) {
        startBatch_.clear();
        startBatch_.swap(pendingStart_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Ref<Component>& ref = startBatch_[i];
            Component* c = ref.get();
            if (!c || c->destroying_ || c->started_) continue;
            if (!c->IsActiveAndEnabled()) {
                deferredStarts_.push_back(ref);
                continue;
            }
            c->started_ = true;
            c->Start();
            if (ref) RefreshUpdateEntry(*c);
        }
    }
    startBatch_.clear();
    pendingStart_.swap(deferredStarts_);
}

void Scene::RefreshUpdateEntry(Component& c) {
    bool wanted = c.started_ && c.hasUpdate_ && c.enabled_ && !c.destroying_ && c.IsAlive() &&
                  c.object_->activeInHierarchy_;
    if (wanted && !c.inUpdateList_)
        AddToUpdates(c);
    else if (!wanted && c.inUpdateList_)
        RemoveFromUpdates(c);
}

void Scene::AddToUpdates(Component& c) {
    c.inUpdateList_ = true;
    // Usually the newest component, which goes last. An older one (re-enabled, or under an
    // object made active again) waits, sorted, with the others added since the last settle;
    // a whole branch coming back thus costs one merge, not a shift of the list for each.
    if (!updating_ && addedDuringUpdates_.empty() && c.order_ > updatesMaxOrder_) {
        c.updateIndex_ = updates_.size();
        updates_.push_back(&c);
        updatesMaxOrder_ = c.order_;
        return;
    }
    c.updateIndex_ = SIZE_MAX;  // not in `updates_` until the next settle
    auto byOrder = [](const Component* x, const Component* y) { return x->order_ < y->order_; };
    addedDuringUpdates_.insert(
        std::upper_bound(addedDuringUpdates_.begin(), addedDuringUpdates_.end(), &c, byOrder), &c);
}

void Scene::RemoveFromUpdates(Component& c) {
    if (!c.inUpdateList_) return;
    c.inUpdateList_ = false;
    if (c.updateIndex_ < updates_.size() && updates_[c.updateIndex_] == &c) {
        updates_[c.updateIndex_] = nullptr;
        updateHoles_ = true;
    } else {
        std::erase(addedDuringUpdates_, &c);
    }
}

void Scene::SettleUpdates() {
    if (!updateHoles_ && addedDuringUpdates_.empty()) return;
    if (updateHoles_) {
        std::erase(updates_, nullptr);
        updateHoles_ = false;
    }
    if (!addedDuringUpdates_.empty()) {
        size_t middle = updates_.size();
        updates_.insert(updates_.end(), addedDuringUpdates_.begin(), addedDuringUpdates_.end());
        addedDuringUpdates_.clear();
        std::inplace_merge(
            updates_.begin(), updates_.begin() + static_cast<ptrdiff_t>(middle), updates_.end(),
            [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    }
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateIndex_ = i;
    updatesMaxOrder_ = updates_.empty() ? 0 : updates_.back()->order_;
}

void Scene::RunUpdates() {
    // Only the update list is walked: components without an Update of their own, disabled
    // ones and those under inactive objects are not on it. Creation order holds across what
    // was on the list and what an Update put back on it during the pass: one enabled ahead of
    // the component running now still runs this frame, as it would in a walk of every
    // component. Components added during the pass are not started yet and wait.
    SettleUpdates();
    updating_ = true;
    uint64_t lastOrder = 0;
    size_t i = 0;
    const size_t count = updates_.size();
    for (;;) {
        while (i < count && !updates_[i]) ++i;
        Component* next = i < count ? updates_[i] : nullptr;
        if (!addedDuringUpdates_.empty()) {
            auto late = std::upper_bound(
                addedDuringUpdates_.begin(), addedDuringUpdates_.end(), lastOrder,
                [](uint64_t order, const Component* c) { return order < c->order_; });
            if (late != addedDuringUpdates_.end() && (!next || (*late)->order_ < next->order_))
                next = *late;
            else if (next)
                ++i;
        } else if (next) {
            ++i;
        }
        if (!next) break;
        lastOrder = next->order_;
        if (next->started_ && !next->destroying_ && next->enabled_ &&
            next->object_->activeInHierarchy_) {
            next->Update();
            if (!next->hasUpdate_) RemoveFromUpdates(*next);
        }
    }
    updating_ = false;
    SettleUpdates();
}

void Scene::SendTriggerEnter(SceneObject& object, Collider& other) {
    if (object.destroying_) return;
    // The components it has now, by place: a handler may add more (they go last) but none
    // leaves the list before the flush, and a contact must not cost an allocation.
    const size_t count = object.components_.size();
    Ref<SceneObject> guard(&object);
    for (size_t i = 0; i < count; ++i) {
        if (!guard) return;
        Component* c = object.components_[i].get();
        if (c->IsAlive() && !c->destroying_ && c->enabled_) c->OnTriggerEnter(other);
    }
}

void Scene::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (auto& c : object.children_) CollectSubtree(*c, out);
}

void Scene::DestroyNow(std::vector<Ref<SceneObject>> batch) {
    std::vector<SceneObject*> tops;
    std::vector<SceneObject*> all;
    for (Ref<SceneObject>& ref : batch) {
        SceneObject* o = ref.get();
        if (!o || o->destroying_) continue;
        tops.push_back(o);
        size_t first = all.size();
        CollectSubtree(*o, all);
        for (size_t i = first; i < all.size(); ++i) {
            all[i]->destroying_ = true;
            for (auto& c : all[i]->components_) c->destroying_ = true;
        }
    }
    if (all.empty()) return;
    // Hooks first, while every reference still resolves; then the references die.
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
    for (SceneObject* o : all) {
        for (auto& c : o->components_) {
            c->MarkDead();
            Unregister(*c);
        }
        o->MarkDead();
    }
    scheduler_.PurgeDead();
    for (SceneObject* o : tops) Detach(*o);  // the returned owner frees the subtree
}

void Scene::FlushDestroyed() {
    const double now = Time::timeAsDouble();
    // One pass, keeping the order of those that wait: a volley's bolts all end here at once.
    size_t kept = 0;
    for (size_t i = 0; i < delayedDestroy_.size(); ++i) {
        Delayed& d = delayedDestroy_[i];
        if (!d.object) continue;
        if (now + 1e-7 >= d.at) {
            pendingDestroy_.push_back(d.object);
            continue;
        }
        if (kept != i) delayedDestroy_[kept] = std::move(d);
        ++kept;
    }
    delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<std::ptrdiff_t>(kept),
                          delayedDestroy_.end());
    // OnDestroy may destroy more; keep going until nothing is pending.
    for (int guard = 0;
         guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
        std::vector<Ref<Component>> comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Ref<Component>& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            c->OnDestroy();
            c->MarkDead();
            Unregister(*c);
            auto& owned = c->object_->components_;
            std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
        }
        std::vector<Ref<SceneObject>> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        DestroyNow(std::move(batch));
    }
    RunRetirements(now);
    scheduler_.PurgeDead();
    // Close the gaps, keeping creation order. Only once they are a quarter of the list:
    // readers skip the gaps, and a crowd loses a few components every frame.
    if (registryHoles_ > 0 && registryHoles_ * 4 >= components_.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!components_[i]) continue;
            components_[kept] = components_[i];
            registryOrders_[kept] = registryOrders_[i];
            ++kept;
        }
        components_.resize(kept);
        registryOrders_.resize(kept);
        registryHoles_ = 0;
    }
}

size_t Scene::updateCount() const {
    return std::count_if(updates_.begin(), updates_.end(), [](Component* c) { return c; }) +
           addedDuringUpdates_.size();
}

size_t Scene::componentCount() const {
    return std::count_if(components_.begin(), components_.end(), [](Component* c) { return c; });
}

}  // namespace pm
