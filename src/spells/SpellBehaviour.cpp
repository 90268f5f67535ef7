#include "spells/SpellBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "characters/Character.h"
#include "game/Engine.h"
#include "game/ids/MaterialIds.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"
#include "level/QuadCombiner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderResources.h"
#include "platform/render/TrailRenderer.h"
#include "sound/WorldSound.h"
#include "spells/Spell.h"

namespace pm {
namespace {
constexpr float DEGREES_PER_RADIAN = 57.29578f;

// How far along the step from `from` to `to` the flight stays on the arena's floor, the
// cells' squares from (-0.5, -0.5) to (width - 0.5, height - 0.5): 1 when it stays on.
float ShareOnFloor(const LevelArea& area, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec2 lo(-0.5f),
        hi(static_cast<float>(area.width) - 0.5f, static_cast<float>(area.height) - 0.5f);
    const glm::vec2 a(from.x, from.z), d = glm::vec2(to.x, to.z) - a;
    float share = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (a[axis] < lo[axis] || a[axis] > hi[axis]) return 0;  // already off it
        if (d[axis] > 0) share = std::min(share, (hi[axis] - a[axis]) / d[axis]);
        if (d[axis] < 0) share = std::min(share, (lo[axis] - a[axis]) / d[axis]);
    }
    return std::max(share, 0.0f);
}
}  // namespace

void SpellBehaviour::SetOwner(Character* caster) {
    owner = caster;
    ownerIsFriend_ = caster && caster->isFriend;
}

bool SpellBehaviour::OwnerIsFriend() const {
    if (Character* c = owner.get()) return c->isFriend;
    return ownerIsFriend_;
}

void SpellBehaviour::Setup(std::shared_ptr<Spell> s, Character* o, glm::vec2 v, float sp, Clip fs,
                           Clip hs) {
    SetOwner(o);
    spell = std::move(s);
    if (!ownChildrenKnown_) {  // the template's, before any part or effect
        ownChildren_ = sceneObject().childCount();
        ownChildrenKnown_ = true;
    }
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    vector = length > 0 ? v / length : glm::vec2(0.0f);
    speed = sp;

    // A projectile back from its pool has its source and body already.
    AudioSource* source = sceneObject().GetComponent<AudioSource>();
    if (!source) source = WorldSound::AddSource(sceneObject(), 0.5f);
    audioSource = source;
    fireSound = std::move(fs);
    hitSound = std::move(hs);

    Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
    if (!body) body = sceneObject().AddComponent<Rigidbody>();
    body->velocity = glm::vec3(vector.x, 0, vector.y) * speed;
    body_ = body;

    // Facing as characters face: 0 degrees is grid +y, 90 is grid +x.
    float theta = std::atan2(v.y, v.x) * DEGREES_PER_RADIAN;
    glm::quat turn = glm::angleAxis(glm::radians(90 - theta), glm::vec3(0, 1, 0));
    sceneObject().localRotation = sceneObject().localRotation * turn;
}

void SpellBehaviour::SetShelf(SceneObject* shelf) {
    shelf_ = shelf;
}

void SpellBehaviour::EndAfter(float delay) {
    if (SceneObject* shelf = shelf_.get())
        scene().Retire(&sceneObject(), shelf, delay);
    else
        scene().Destroy(&sceneObject(), delay);
}

void SpellBehaviour::Start() {
    if (AudioSource* source = audioSource.get(); source && fireSound)
        source->PlayOneShot(fireSound);
}

void SpellBehaviour::OnRetire() {
    spell.reset();
    owner.Reset();
    fireSound.reset();
    hitSound.reset();
}

void SpellBehaviour::OnReuse() {
    ended_ = false;
    // What the wind-down put out comes back on: the glow, the light, the trail.
    SceneObject& projectile = sceneObject();
    for (const auto& c : projectile.components()) {
        if (Halo* halo = ComponentAs<Halo>(c.get())) halo->SetEnabled(true);
        if (Light* light = ComponentAs<Light>(c.get())) light->SetEnabled(true);
        if (TrailRenderer* trail = ComponentAs<TrailRenderer>(c.get())) {
            trail->Clear();
            trail->emitting = true;
        }
    }
}

void SpellBehaviour::DropLeftEffects() {
    // Past the template's own children and the parts: a hit's effect put away with the
    // projectile when its lifetime ran out as it faded. Put away, it is in no list of the
    // scene, so it can go at once.
    SceneObject& projectile = sceneObject();
    for (size_t i = projectile.childCount(); i-- > ownChildren_;)
        if (projectile.child(i)->name() != PART) scene().DestroyImmediate(projectile.child(i));
}

SceneObject* SpellBehaviour::PrepareParts() {
    SceneObject& projectile = sceneObject();
    for (size_t i = 0; i < projectile.childCount(); ++i)
        if (projectile.child(i)->name() == PART) return nullptr;
    if (!SharedCube(BOLT_SIZE)) return nullptr;
    BuildParts();
    for (size_t i = 0; i < projectile.childCount(); ++i)
        if (SceneObject* part = projectile.child(i); part->name() == PART) {
            scene().RetireNow(*part, nullptr);
            return part;
        }
    return nullptr;
}

bool SpellBehaviour::ReuseParts() {
    SceneObject& projectile = sceneObject();
    for (size_t i = 0; i < projectile.childCount(); ++i) {
        SceneObject* part = projectile.child(i);
        if (part->retired() && part->name() == PART) {
            scene().Reuse(*part, &projectile);
            return true;
        }
    }
    return false;
}

void SpellBehaviour::ChangeTemporarySpeed(float multiplier) {
    if (Rigidbody* body = body_.get())
        body->velocity = glm::vec3(vector.x, 0, vector.y) * speed * multiplier;
}

void SpellBehaviour::Update() {
    Rigidbody* body = body_.get();
    if (ended_ || !body) return;  // the burning ground has no flight
    if (!engine_) engine_ = sceneObject().GetComponentInParent<Engine>();
    const Engine* engine = engine_.get();
    const LevelSection* level = engine ? engine->currentLevelSection.get() : nullptr;
    if (!level || !level->area) return;
    // The physics step after this frame's updates moves the bolt by this much: stop it on
    // the edge rather than a step beyond, where its sparks and trail would follow.
    const glm::vec3 from = sceneObject().position();
    const glm::vec3 step = body->velocity * Time::deltaTime();
    const float share = ShareOnFloor(*level->area, from, from + step);
    if (share >= 1) return;
    sceneObject().SetPosition(from + step * share);
    body->velocity = glm::vec3(0.0f);
    // It fizzles there as against a wall, without the sound of a hit: it met nothing.
    const size_t parts = PutAwayParts();
    ShowHitEffect();
    EndFlight(parts);
}

void SpellBehaviour::OnTriggerEnter(Collider& other) {
    Character* target = other.sceneObject().GetComponentInParent<Character>();
    // The caster's side, the caster included, is flown through.
    if (target && target->isFriend == OwnerIsFriend()) return;
    // From the end of this frame on the projectile has no volume and meets nothing more; a
    // second contact of this same step is still handled.
    const size_t parts = PutAwayParts();
    Hit(target);
    if (AudioSource* source = audioSource.get(); source && hitSound) source->PlayOneShot(hitSound);
    // The velocity stays, so the last particles drift on until the end.
    EndFlight(parts);
}

size_t SpellBehaviour::PutAwayParts() {
    SceneObject& projectile = sceneObject();
    const bool keep = static_cast<bool>(shelf_);
    for (size_t i = 0; i < projectile.childCount(); ++i) {
        SceneObject* child = projectile.child(i);
        if (!keep)
            scene().Destroy(child);
        else if (i < ownChildren_ || child->name() == PART)  // not an earlier hit's effect
            scene().Retire(child, nullptr);                  // stays under it, out of play
    }
    return projectile.childCount();
}

void SpellBehaviour::EndFlight(size_t parts) {
    ended_ = true;
    const float delay = WindDown();
    // The hit's effects end with it, destroyed just before it is put away: they are not part
    // of its next cast.
    SceneObject& projectile = sceneObject();
    if (shelf_)
        for (size_t i = parts; i < projectile.childCount(); ++i)
            scene().Destroy(projectile.child(i), delay);
    EndAfter(delay);
}

float SpellBehaviour::WindDown() {
    SceneObject& projectile = sceneObject();
    float delay = 0;
    // Only the projectile's own effects: a hit effect under it has its own life.
    if (ParticleSystem* particles = projectile.GetComponent<ParticleSystem>()) {
        particles->Stop(false);
        delay = particles->startLifetime;
    } else if (TrailRenderer* trail = projectile.GetComponent<TrailRenderer>()) {
        trail->emitting = false;
        delay = trail->time;
    }
    if (Light* light = projectile.GetComponent<Light>()) {
        if (shelf_)
            light->SetEnabled(false);  // kept for the next cast
        else
            scene().Destroy(light);
    }
    for (Halo* halo : projectile.GetComponentsInChildren<Halo>()) halo->SetEnabled(false);
    return delay;
}

void SpellBehaviour::Hit(Character* target) {
    if (target && spell) spell->OnHit(target);
    ShowHitEffect();
}

// ---------------------------------------------------------------- the bolt cube

const char* SpellBehaviour::CubesideName(Cubeside side) {
    switch (side) {
        case Cubeside::BOTTOM:
            return "BOTTOM";
        case Cubeside::TOP:
            return "TOP";
        case Cubeside::LEFT:
            return "LEFT";
        case Cubeside::RIGHT:
            return "RIGHT";
        case Cubeside::FRONT:
            return "FRONT";
        case Cubeside::BACK:
            return "BACK";
    }
    return "";
}

void SpellBehaviour::CreateQuad(SceneObject* parent, float size, Cubeside side) {
    const float s = size;
    const std::array<glm::vec3, 8> p = {
        glm::vec3(-s, -s, s), glm::vec3(s, -s, s), glm::vec3(s, -s, -s), glm::vec3(-s, -s, -s),
        glm::vec3(-s, s, s),  glm::vec3(s, s, s),  glm::vec3(s, s, -s),  glm::vec3(-s, s, -s)};
    auto mesh = std::make_shared<Mesh>(std::string("ScriptedMesh") + CubesideName(side));
    glm::vec3 normal(0.0f);
    switch (side) {
        case Cubeside::BOTTOM:
            mesh->vertices = {p[0], p[1], p[2], p[3]};
            normal = {0, -1, 0};
            break;
        case Cubeside::TOP:
            mesh->vertices = {p[7], p[6], p[5], p[4]};
            normal = {0, 1, 0};
            break;
        case Cubeside::LEFT:
            mesh->vertices = {p[7], p[4], p[0], p[3]};
            normal = {-1, 0, 0};
            break;
        case Cubeside::RIGHT:
            mesh->vertices = {p[5], p[6], p[2], p[1]};
            normal = {1, 0, 0};
            break;
        case Cubeside::FRONT:
            mesh->vertices = {p[4], p[5], p[1], p[0]};
            normal = {0, 0, 1};
            break;
        case Cubeside::BACK:
            mesh->vertices = {p[6], p[7], p[3], p[2]};
            normal = {0, 0, -1};
            break;
    }
    mesh->normals.assign(4, normal);
    mesh->triangles = {3, 1, 0, 3, 2, 1};
    mesh->RecalculateBounds();
    // Made at the scene origin and attached keeping that placement, so the faces combine
    // with their vertices unchanged.
    SceneObject* quad = scene().CreateObject("Quad");
    quad->SetParent(parent, true);
    quad->AddComponent<MeshFilter>(mesh);
    quad->AddComponent<MeshRenderer>();
}

void SpellBehaviour::CombineQuads(SceneObject* parent, std::shared_ptr<Material> m) {
    if (parent) QuadCombiner::Combine(*parent, std::move(m));
}

void SpellBehaviour::CreateCube(SceneObject* parent, std::shared_ptr<Material> m, float size) {
    if (!parent) return;
    // Every cube of one size is the same mesh: the first is built from its six quads, later
    // ones share it (nobody edits a bolt's mesh), so a volley builds no geometry.
    std::shared_ptr<Mesh>& shared = SharedCube(size);
    if (shared) {
        parent->AddComponent<MeshFilter>(shared);
        parent->AddComponent<MeshRenderer>()->SetMaterial(std::move(m));
        BoxCollider* box = parent->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->center = shared->bounds.center;
        box->size = shared->bounds.size;
        return;
    }
    for (Cubeside side : {Cubeside::FRONT, Cubeside::BACK, Cubeside::TOP, Cubeside::BOTTOM,
                          Cubeside::LEFT, Cubeside::RIGHT})
        CreateQuad(parent, size, side);
    CombineQuads(parent, std::move(m));
    if (MeshFilter* filter = parent->GetComponent<MeshFilter>()) shared = filter->mesh;
}

std::shared_ptr<Mesh>& SpellBehaviour::SharedCube(float size) {
    static std::vector<std::pair<float, std::shared_ptr<Mesh>>> cubes;
    for (auto& [s, mesh] : cubes)
        if (s == size) return mesh;
    return cubes.emplace_back(size, nullptr).second;
}

void SpellBehaviour::BuildBolt(const glm::vec4& color) {
    SceneObject* bolt = scene().CreateObject(PART, &sceneObject());
    std::shared_ptr<Material> base = RenderResources::LoadMaterial(MaterialIds::SPELL);
    // A copy: each bolt's colour is its own, the loaded material keeps its look.
    std::shared_ptr<Material> m = base ? base->Copy() : std::make_shared<Material>("SpellMaterial");
    m->color = color;
    CreateCube(bolt, std::move(m), BOLT_SIZE);
}

SceneObject* SpellBehaviour::BuildLook(const std::string& model) {
    SceneObject* bolt = sceneObject().Find(PART);
    std::shared_ptr<Mesh> mesh = RenderResources::LoadMesh(model);
    if (!bolt || !mesh) return nullptr;
    if (MeshRenderer* cube = bolt->GetComponent<MeshRenderer>()) cube->SetEnabled(false);
    SceneObject* look = scene().CreateObject("Look", bolt);
    look->localPosition = -mesh->bounds.center;  // centred on the cube, on the flight line
    look->AddComponent<MeshFilter>(mesh);
    // Glows on its own like the bolt's other effects; one material, so all bolts of a kind
    // are drawn as one run.
    static const std::shared_ptr<Material> glow = [] {
        auto m = std::make_shared<Material>("Bolt Look");
        m->lit = false;
        return m;
    }();
    look->AddComponent<MeshRenderer>(glow);
    return look;
}

}  // namespace pm
