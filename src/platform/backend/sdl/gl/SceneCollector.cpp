/*
 * Walks the object tree depth first and sorts what it finds into the public lists, a parent's own
 * entries before its children's. Collect empties the lists and starts Visit at each root; Visit
 * places an object and passes it to VisitContents, which reads the components and calls Visit for
 * the children. A static object goes through VisitStatic first, which can answer from staticCache_
 * and spare the walk. The entries in statics point into that cache, so they hold only until the
 * next Collect.
 */
#include "platform/backend/sdl/gl/SceneCollector.h"

#include <iterator>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Halo.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace pm {

SceneCollector::SceneCollector()
    : defaultMaterial_(std::make_shared<Material>("Default-Material")) {}

// Returns a bit mask, tested once by dynamic_cast and then remembered for the type. A slot of
// recentKinds_ is used only if its full pointer matches, so two types sharing a slot cost a map
// lookup, not a wrong answer. OTHER is remembered as well.
uint8_t SceneCollector::KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    auto& recent = recentKinds_[(reinterpret_cast<uintptr_t>(type) >> 4) % recentKinds_.size()];
    if (recent.first == type) return recent.second;
    auto [it, added] = kinds_.try_emplace(type, OTHER);
    if (added) {
        uint8_t kind = OTHER;
        if (dynamic_cast<const MeshRenderer*>(&c)) kind |= MESH_RENDERER;
        if (dynamic_cast<const MeshFilter*>(&c)) kind |= MESH_FILTER;
        if (dynamic_cast<const ParticleSystem*>(&c)) kind |= PARTICLES;
        if (dynamic_cast<const TrailRenderer*>(&c)) kind |= TRAIL;
        if (dynamic_cast<const Halo*>(&c)) kind |= HALO;
        if (dynamic_cast<const Light*>(&c)) kind |= LIGHT;
        it->second = kind;
    }
    recent = {type, it->second};
    return it->second;
}

void SceneCollector::Collect(Scene& scene) {
    meshes.clear();
    particles.clear();
    trails.clear();
    halos.clear();
    sun.reset();
    pointLights.clear();
    statics.clear();
    ++frame_;
    for (const auto& root : scene.roots()) Visit(*root, glm::mat4(1.0f));
    // Drops the objects this walk did not reach, such as those in a branch now inactive; if one
    // returns, it is gathered anew under a new version. Erasing them leaves the draws that statics
    // points to in place.
    std::erase_if(staticCache_,
                  [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

// True means the branch is dealt with for this frame, false that Visit must still walk it. An
// unchanged branch that cannot be kept gives false, and as gatheringStatic_ is then off, static
// objects further down may be kept by themselves.
bool SceneCollector::VisitStatic(const SceneObject& object, const glm::mat4& world) {
    StaticCache& cache = staticCache_[&object];
    cache.seenFrame = frame_;
    const bool still = cache.token == object.lifeToken() && cache.world == world &&
                       cache.childrenVersion == object.childrenVersion();
    if (still) {
        if (!cache.walkable) return false;
        statics.push_back({&object, cache.version, &cache.draws, meshes.size()});
        return true;
    }
    cache.token = object.lifeToken();
    cache.world = world;
    cache.childrenVersion = object.childrenVersion();
    // Taken from one counter for all objects, so an object forgotten and gathered again never
    // repeats an older version. The first is 1, as StaticBatcher takes 0 for not yet built.
    cache.version = ++lastVersion_;
    // Walked once as any other branch; what it added is then kept apart.
    const size_t meshesBefore = meshes.size(),
                 others = particles.size() + trails.size() + halos.size() + pointLights.size();
    const bool hadSun = sun.has_value();
    gatheringStatic_ = true;
    VisitContents(object, world);
    gatheringStatic_ = false;
    cache.walkable =
        particles.size() + trails.size() + halos.size() + pointLights.size() == others &&
        sun.has_value() == hadSun;
    for (size_t i = meshesBefore; i < meshes.size(); ++i)
        cache.walkable = cache.walkable && meshes[i].material->blendMode == BlendMode::OPAQUE;
    cache.draws.clear();
    // Effects, lights and see-through meshes change by themselves: such a branch is walked
    // every frame, this one included.
    if (!cache.walkable) return true;
    // Moves the branch's meshes out of the frame's list and cuts off the emptied tail. If 5 meshes
    // came before and the branch added 3, the list is back at 5 and `at` is 5, which puts the
    // branch ahead of the next mesh with index 5.
    cache.draws.assign(
        std::make_move_iterator(meshes.begin() + static_cast<std::ptrdiff_t>(meshesBefore)),
        std::make_move_iterator(meshes.end()));
    meshes.resize(meshesBefore);
    statics.push_back({&object, cache.version, &cache.draws, meshes.size()});
    return true;
}

void SceneCollector::Visit(const SceneObject& object, const glm::mat4& parentWorld) {
    if (!object.activeSelf() || object.destroying()) return;
    // Translate * rotate * scale built directly: the same numbers as SceneObject::LocalToWorld
    // (its products only add zeros), without three full matrix products per object.
    glm::mat4 local = glm::mat4_cast(object.localRotation);
    local[0] *= object.localScale.x;
    local[1] *= object.localScale.y;
    local[2] *= object.localScale.z;
    local[3] = glm::vec4(object.localPosition, 1.0f);
    glm::mat4 world = parentWorld * local;
    // Static objects under a static one are kept with it.
    if (object.isStatic && !gatheringStatic_ && VisitStatic(object, world)) return;
    VisitContents(object, world);
}

void SceneCollector::VisitContents(const SceneObject& object, const glm::mat4& world) {
    const MeshRenderer* renderer = nullptr;
    const MeshFilter* filter = nullptr;
    for (const auto& owned : object.components()) {
        const Component& c = *owned;
        uint8_t kind = KindOf(c);
        if (kind == OTHER) continue;
        // A filter counts even when disabled, since this test comes before the one for enabled.
        // The first filter and the first enabled renderer win.
        if (kind & MESH_FILTER) {
            if (!filter) filter = static_cast<const MeshFilter*>(&c);
            continue;
        }
        if (!c.enabled()) continue;
        if (kind & MESH_RENDERER) {
            if (!renderer) renderer = static_cast<const MeshRenderer*>(&c);
        } else if (kind & PARTICLES) {
            particles.push_back({static_cast<const ParticleSystem*>(&c), world});
        } else if (kind & TRAIL) {
            trails.push_back({static_cast<const TrailRenderer*>(&c), glm::vec3(world[3])});
        } else if (kind & HALO) {
            const auto& halo = static_cast<const Halo&>(c);
            halos.push_back({glm::vec3(world[3]), halo.color, halo.size});
        } else if (kind & LIGHT) {
            const auto& light = static_cast<const Light&>(c);
            LightInfo info{light.type,  glm::vec3(world[3]), glm::vec3(0, 0, 1),
                           light.color, light.intensity,     light.range};
            // With w = 0 the translation drops out and only rotation and scale act. A z scale of 0
            // makes the vector zero, which cannot be normalized, so the default direction stays.
            glm::vec3 forward = glm::vec3(world * glm::vec4(0, 0, 1, 0));
            if (glm::dot(forward, forward) > 0.0f) info.direction = glm::normalize(forward);
            if (light.type == LightType::DIRECTIONAL) {
                if (!sun) sun = info;
            } else {
                pointLights.push_back(info);
            }
        }
    }
    // Decided after the loop because renderer and filter may come in either order.
    if (renderer && filter && filter->mesh && !filter->mesh->triangles.empty()) {
        const auto& material = renderer->material();
        meshes.push_back({renderer, object.parent(), filter->mesh,
                          material ? material : defaultMaterial_, world});
    }
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), world);
}

}  // namespace pm
