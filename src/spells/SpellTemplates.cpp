#include "spells/SpellTemplates.h"

#include <memory>
#include <string>

#include "game/ids/ObjectIds.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBudget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "spells/GroundFader.h"
#include "spells/SpellFireWall.h"

namespace pm {
namespace {

const glm::vec4 EMBER{1.0f, 0.55f, 0.15f, 1.0f};
const glm::vec4 FLAME{1.0f, 0.45f, 0.1f, 0.9f};
const glm::vec4 ICE{0.7f, 0.88f, 1.0f, 1.0f};
const glm::vec4 POTION{0.4f, 1.0f, 0.45f, 1.0f};

// Live sparks and glints that all bolts of a kind share: a fight rarely has more than a dozen
// bolts in the air, each with its full trail; a screen crowded past that thins every trail
// alike instead of costing ever more. Likewise the bursts where bolts end: a dozen at once
// in full, more make smaller bursts.
constexpr float IN_FULL = 12;
constexpr float FIREBOLT_SPARK_RATE = 90;  // a second, each living a quarter of one
constexpr float FIREBOLT_SPARK_LIFE = 0.25f;
constexpr float FREEZING_BOLT_GLINT_RATE = 40;
constexpr float FREEZING_BOLT_GLINT_LIFE = 0.3f;
constexpr int FIREBOLT_HIT_SPARKS = 24;
constexpr int FREEZING_BOLT_HIT_SHARDS = 20;
constexpr float FIREBOLT_SPARKS = IN_FULL * FIREBOLT_SPARK_RATE * FIREBOLT_SPARK_LIFE;
constexpr float FREEZING_BOLT_GLINTS =
    IN_FULL * FREEZING_BOLT_GLINT_RATE * FREEZING_BOLT_GLINT_LIFE;
constexpr float FIREBOLT_HITS = IN_FULL * FIREBOLT_HIT_SPARKS;
constexpr float FREEZING_BOLT_HITS = IN_FULL * FREEZING_BOLT_HIT_SHARDS;

// Effects glow on their own: unlit, and fire adds up where flames overlap. Without a texture
// the renderer draws each particle as a soft round sprite.
std::shared_ptr<Material> EffectMaterial(const std::string& name, const glm::vec4& color,
                                         BlendMode blend) {
    auto m = std::make_shared<Material>(name, color);
    m->blendMode = blend;
    m->lit = false;
    return m;
}

ParticleSystem* AddParticles(SceneObject& object, const std::shared_ptr<Material>& material) {
    ParticleSystem* p = object.AddComponent<ParticleSystem>();
    p->material = material;
    return p;
}

// A burst that plays once as soon as it exists.
ParticleSystem* AddBurst(SceneObject& object, const glm::vec4& color, BlendMode blend, int count) {
    ParticleSystem* p = AddParticles(object, EffectMaterial(object.name(), glm::vec4(1), blend));
    p->looping = false;
    p->duration = 0.1f;
    p->emissionRate = 0;
    p->burstCount = count;
    p->startColor = color;
    p->shapeAngle = 180;  // every way
    return p;
}

SceneObject* Firebolt(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Firebolt", parent);
    // A bright ember; emitted in world space, its sparks stay behind as a short trail.
    ParticleSystem* sparks =
        AddParticles(*o, EffectMaterial("Firebolt", glm::vec4(1), BlendMode::ADDITIVE));
    sparks->duration = 1;
    sparks->looping = true;
    sparks->startLifetime = FIREBOLT_SPARK_LIFE;
    sparks->startSpeed = 0.4f;
    sparks->startSize = 0.24f;
    sparks->startColor = EMBER;
    sparks->emissionRate = FIREBOLT_SPARK_RATE;
    sparks->shapeAngle = 180;
    sparks->shapeRadius = 0.05f;
    sparks->endSizeMultiplier = 0.2f;
    sparks->budget = scene.Module<ParticleBudgets>().Get("Firebolt Sparks", FIREBOLT_SPARKS);
    Halo* halo = o->AddComponent<Halo>();
    halo->color = {1.0f, 0.6f, 0.25f, 0.6f};
    halo->size = 0.45f;
    Light* light = o->AddComponent<Light>();
    light->color = {1.0f, 0.55f, 0.25f};
    light->intensity = 1.5f;
    light->range = 3;
    return o;
}

SceneObject* FreezingBolt(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Freezing Bolt", parent);
    // An icy shard: a pale streak behind the cube and a few glints around it.
    TrailRenderer* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->startWidth = 0.16f;
    trail->endWidth = 0;
    trail->startColor = ICE;
    trail->endColor = {ICE.r, ICE.g, ICE.b, 0};
    trail->material = EffectMaterial("Freezing Bolt", glm::vec4(1), BlendMode::ALPHA);
    SceneObject* glints = scene.CreateObject("Glints", o);
    ParticleSystem* p = AddParticles(
        *glints, EffectMaterial("Freezing Bolt Glints", glm::vec4(1), BlendMode::ALPHA));
    p->duration = 1;
    p->looping = true;
    p->startLifetime = FREEZING_BOLT_GLINT_LIFE;
    p->startSpeed = 0.3f;
    p->startSize = 0.1f;
    p->startColor = {0.9f, 0.97f, 1.0f, 1.0f};
    p->emissionRate = FREEZING_BOLT_GLINT_RATE;
    p->shapeAngle = 180;
    p->budget = scene.Module<ParticleBudgets>().Get("Freezing Bolt Glints", FREEZING_BOLT_GLINTS);
    Halo* halo = o->AddComponent<Halo>();
    halo->color = {0.6f, 0.8f, 1.0f, 0.5f};
    halo->size = 0.35f;
    return o;
}

// A cell's square on the floor, facing up; shared by every ground effect.
std::shared_ptr<Mesh> CellQuad() {
    static std::shared_ptr<Mesh> quad =
        MeshBuilder::Quad({glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, -0.5f),
                           glm::vec3(0.5f, 0, 0.5f), glm::vec3(-0.5f, 0, 0.5f)},
                          glm::vec3(0, 1, 0));
    return quad;
}

SceneObject* Firewall(Scene& scene, SceneObject* parent) {
    // The object sits above its cell; its flames and ground are placed back on the floor.
    const glm::vec3 floor(0, -SpellFireWall::FLAME_HEIGHT, 0);
    SceneObject* o = scene.CreateObject("Firewall", parent);
    SceneObject* flames = scene.CreateObject("Flames", o);
    flames->localPosition = floor;
    ParticleSystem* p =
        AddParticles(*flames, EffectMaterial("Firewall", glm::vec4(1), BlendMode::ADDITIVE));
    p->looping = false;  // the cast sets how long it emits
    p->duration = 3;
    p->startLifetime = 0.8f;
    p->startSpeed = 1.4f;
    p->startSize = 0.45f;
    p->startColor = FLAME;
    p->emissionRate = 26;
    p->shapeAngle = 12;
    p->shapeRadius = 0.4f;
    p->endSizeMultiplier = 0.3f;

    SceneObject* ground = scene.CreateObject("Ground", o);
    ground->localPosition = floor + glm::vec3(0, 0.02f, 0);  // just above the tiles
    ground->AddComponent<MeshFilter>(CellQuad());
    // Each cell fades its own glow; its tongues of flame tell it from frost without colour.
    auto glow = EffectMaterial("Firewall Ground", {1.0f, 0.35f, 0.05f, 0.8f}, BlendMode::ADDITIVE);
    glow->texturePath = TextureIds::BURNING_CELL;
    ground->AddComponent<MeshRenderer>(glow);
    ground->AddComponent<Animator>();
    ground->AddComponent<GroundFader>()->fadeTime = p->startLifetime;

    Light* light = o->AddComponent<Light>();
    light->color = {1.0f, 0.5f, 0.2f};
    light->intensity = 1;
    light->range = 2.5f;
    return o;
}

SceneObject* FireboltHit(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Firebolt Hit", parent);
    ParticleSystem* p = AddBurst(*o, EMBER, BlendMode::ADDITIVE, FIREBOLT_HIT_SPARKS);
    p->startLifetime = 0.45f;
    p->startSpeed = 3;
    p->startSize = 0.2f;
    p->gravityModifier = 0.3f;
    p->endSizeMultiplier = 0.1f;
    p->budget = scene.Module<ParticleBudgets>().Get("Firebolt Hits", FIREBOLT_HITS);
    return o;
}

SceneObject* FreezingBoltHit(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Freezing Bolt Hit", parent);
    ParticleSystem* p = AddBurst(*o, ICE, BlendMode::ALPHA, FREEZING_BOLT_HIT_SHARDS);
    p->startLifetime = 0.7f;
    p->startSpeed = 2;
    p->startSize = 0.16f;
    p->gravityModifier = 0.4f;
    p->endSizeMultiplier = 0.5f;
    p->budget = scene.Module<ParticleBudgets>().Get("Freezing Bolt Hits", FREEZING_BOLT_HITS);
    return o;
}

// Frost on the cell of a slowed character, hatched with crystals: it reads apart from a
// burning cell by its pattern as well as its colour. It goes with the slow's own object.
SceneObject* FrozenGround(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Frozen Ground", parent);
    o->localPosition = {0, 0.03f, 0};  // just above the tiles under the character's feet
    o->AddComponent<MeshFilter>(CellQuad());
    auto frost = EffectMaterial("Frozen Ground", glm::vec4(1, 1, 1, 0.9f), BlendMode::ALPHA);
    frost->texturePath = TextureIds::FROZEN_CELL;
    o->AddComponent<MeshRenderer>(frost);
    return o;
}

SceneObject* PotionUsage(Scene& scene, SceneObject* parent) {
    SceneObject* o = scene.CreateObject("Potion Usage", parent);
    ParticleSystem* p =
        AddParticles(*o, EffectMaterial("Potion Usage", glm::vec4(1), BlendMode::ADDITIVE));
    p->looping = false;
    p->duration = 1.2f;
    p->emissionRate = 35;
    p->startLifetime = 0.9f;
    p->startSpeed = 1.5f;
    p->startSize = 0.18f;
    p->startColor = POTION;
    p->shapeAngle = 15;
    p->shapeRadius = 0.45f;
    p->gravityModifier = -0.05f;  // drifts upward a little faster as it rises
    p->worldSpace = false;        // rises with the player who drank it
    return o;
}

}  // namespace

void RegisterSpellTemplates() {
    Resources::RegisterTemplate(ObjectIds::FIREBOLT, Firebolt);
    Resources::RegisterTemplate(ObjectIds::FREEZING_BOLT, FreezingBolt);
    Resources::RegisterTemplate(ObjectIds::FIREWALL, Firewall);
    Resources::RegisterTemplate(ObjectIds::FIREBOLT_HIT, FireboltHit);
    Resources::RegisterTemplate(ObjectIds::FREEZING_BOLT_HIT, FreezingBoltHit);
    Resources::RegisterTemplate(ObjectIds::POTION_USAGE, PotionUsage);
    Resources::RegisterTemplate(ObjectIds::FROZEN_GROUND, FrozenGround);
}

}  // namespace pm
