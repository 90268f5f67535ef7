#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"

namespace pm {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Marked dead before anything is freed, so destructors of the components and children run when
    // this object already counts as dead.
    MarkDead();
    components_.clear();
    children_.clear();
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    RefreshActiveInHierarchy();
}

// Relies on the parent's flag being current already, hence the order: own flag first, then the
// children. A child whose own flag is on still ends up inactive under an inactive parent.
void SceneObject::RefreshActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = now;
    for (auto& c : components_) scene_->RefreshUpdateEntry(*c);
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this))) return;  // no cycles
    // Only asked for when kept: working it out rebuilds the placement of a cold object.
    glm::vec3 worldPos(0.0f);
    glm::quat worldRot(1.0f, 0.0f, 0.0f, 0.0f);
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
    }
    std::unique_ptr<SceneObject> self = scene_->Detach(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent->ChildrenChanged();
    } else
        scene_->AdoptRoot(std::move(self));
    world_.stamp = 0;
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// Takes one path segment per pass: "A/B" looks for A among the children, then for B among A's. The
// first live match is final, so a second child named A is not tried when the first has no B.
// Children already marked for destruction are passed over.
SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part && !c->destroying_) {
                next = c.get();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// The returned reference is the cache itself, so a later rebuild changes what it shows. A root
// uses parent stamp 0, which no built parent can have because the scene's counter is incremented
// before it is handed out.
const SceneObject::WorldCache& SceneObject::World() const {
    const WorldCache* parent = parent_ ? &parent_->World() : nullptr;
    const uint64_t parentStamp = parent ? parent->stamp : 0;
    WorldCache& w = world_;
    if (w.stamp != 0 && w.parentStamp == parentStamp && w.position == localPosition &&
        w.rotation == localRotation && w.scale == localScale)
        return w;
    w.position = localPosition;
    w.rotation = localRotation;
    w.scale = localScale;
    w.parentStamp = parentStamp;
    w.stamp = scene_->NextTransformStamp();
    // Translate * rotate * scale built directly: the products of the three matrices only add
    // zeros, and the renderer builds the same numbers.
    glm::mat4 local = glm::mat4_cast(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    w.matrix = parent ? parent->matrix * local : local;
    w.worldRotation = parent ? parent->worldRotation * localRotation : localRotation;
    // Scales multiply axis by axis, without regard to rotation: a local 3 under a parent's 2 gives
    // 6.
    w.lossyScale = parent ? parent->lossyScale * localScale : localScale;
    return w;
}

const glm::mat4& SceneObject::WorldInverse() const {
    const WorldCache& w = World();
    // The inverse is worked out only when asked for, and kept until the matrix gets another stamp.
    if (w.inverseStamp != w.stamp) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseStamp = w.stamp;
    }
    return w.inverse;
}

glm::vec3 SceneObject::position() const {
    if (!parent_) return localPosition;
    // The placement's last column comes from the parent and the local position alone: a
    // squash or a turn of this object keeps it, and reading it needs no rebuild.
    const WorldCache& parent = parent_->World();
    const WorldCache& w = world_;
    if (w.stamp != 0 && w.parentStamp == parent.stamp && w.position == localPosition)
        return glm::vec3(w.matrix[3]);
    // A moved object is asked where it is far more often than it is drawn: work out that column
    // alone, summed in the order the full product sums it (so the bits agree), and leave the
    // rest of the placement to whoever needs it.
    const glm::mat4& m = parent.matrix;
    // With a parent at (10, 0, 0) scaled by 2 and unrotated, a local (1, 2, 3) gives (2, 4, 6) +
    // (10, 0, 0) = (12, 4, 6).
    return glm::vec3(m[0] * localPosition.x + m[1] * localPosition.y + m[2] * localPosition.z +
                     m[3]);
}

void SceneObject::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat SceneObject::rotation() const {
    return parent_ ? World().worldRotation : localRotation;
}

void SceneObject::SetRotation(const glm::quat& world) {
    // Undoes the parent's turn first, so that parent rotation * localRotation gives `world` again.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 SceneObject::lossyScale() const {
    return parent_ ? World().lossyScale : localScale;
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

void SceneObject::SetLocalEulerAngles(const glm::vec3& deg) {
    glm::quat qx = glm::angleAxis(glm::radians(deg.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(deg.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(deg.z), glm::vec3(0, 0, 1));
    // A quaternion product applies its rightmost factor first; localEulerAngles depends on this
    // exact order.
    localRotation = qy * qx * qz;
}

glm::vec3 SceneObject::localEulerAngles() const {
    // Inverse of y * x * z: read the rotated axes back.
    glm::mat3 m = glm::mat3_cast(localRotation);
    // The clamp keeps a rounding error just past 1 from turning asin into NaN. x comes back
    // between -90 and 90, so angles set as (100, 0, 0) may read back as (80, 180, 180), the same
    // rotation.
    float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    float y = std::atan2(m[2][0], m[2][2]);
    float z = std::atan2(m[0][1], m[1][1]);
    return glm::degrees(glm::vec3(x, y, z));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    scene_->Register(*raw);
    // Awake comes last, so it can already reach its object, its siblings and the scene; it runs
    // before AddComponent returns.
    raw->Awake();
}

}  // namespace pm
