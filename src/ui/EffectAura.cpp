/*
 * Each frame this takes the engine's current player, builds a ring and a glow under it if it is
 * not the one already served, and refreshes both auras from the inventory. Attach creates the
 * objects once per player; Refresh then only switches them on or off, recolours them and turns the
 * ring. Both read LookOf, so an aura's size and colour come from one place.
 */
#include "ui/EffectAura.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "characters/Player.h"
#include "game/Engine.h"
#include "game/ids/TextureIds.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Halo.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pm {
namespace {

constexpr float TAU = 6.2831853f;
constexpr float FLOOR_LIFT = 0.04f;   // over the tiles, a frozen cell and a burning one
constexpr float GLOW_HEIGHT = 0.55f;  // about the middle of the body
constexpr float PULSE_HZ = 1.2f;
constexpr float BLINK_HZ = 4;
constexpr float SPIN_DEGREES_PER_SECOND = 60;

struct Look {
    glm::vec3 color;
    float ringSize;  // across, in cells: the two rings sit one inside the other
    float glowSize;
};

// Any type other than INCREASE_DAMAGE gets the second look.
Look LookOf(PowerUpType type) {
    if (type == PowerUpType::INCREASE_DAMAGE) return {{1.0f, 0.3f, 0.05f}, 1.45f, 0.95f};
    return {{0.15f, 0.8f, 1.0f}, 1.1f, 0.75f};
}

// Lies flat facing up and is centred on the origin, so a turn about the vertical axis spins it in
// place.
std::shared_ptr<Mesh> RingQuad(float size) {
    const float h = size / 2;
    return MeshBuilder::Quad(
        {glm::vec3(-h, 0, -h), glm::vec3(h, 0, -h), glm::vec3(h, 0, h), glm::vec3(-h, 0, h)},
        glm::vec3(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "Aura Ring");
}

}  // namespace

void EffectAura::Attach(Player& player) {
    player_ = &player;
    Scene& s = scene();
    for (Aura& aura : auras_) {
        const Look look = LookOf(aura.type);
        SceneObject* ring = s.CreateObject("Aura Ring", &player.sceneObject());
        ring->localPosition = {0, FLOOR_LIFT, 0};
        ring->AddComponent<MeshFilter>(RingQuad(look.ringSize));
        // Each aura owns its material, so recolouring one ring leaves the other alone. Alpha
        // starts at 0 until Refresh sets it.
        aura.ringMaterial = std::make_shared<Material>("Aura Ring", glm::vec4(look.color, 0));
        aura.ringMaterial->blendMode = BlendMode::ALPHA;  // additive washed out on light grass
        aura.ringMaterial->lit = false;
        aura.ringMaterial->texturePath = TextureIds::RING;
        MeshRenderer* r = ring->AddComponent<MeshRenderer>(aura.ringMaterial);
        r->castShadows = r->receiveShadows = false;
        aura.ring = r;
        SceneObject* glow = s.CreateObject("Aura Glow", &player.sceneObject());
        glow->localPosition = {0, GLOW_HEIGHT, 0};
        Halo* halo = glow->AddComponent<Halo>();
        halo->size = look.glowSize;
        aura.glow = halo;
    }
}

// Reports what the last Refresh set rather than asking the inventory; false before Attach and for
// types without an aura.
bool EffectAura::IsShown(PowerUpType type) const {
    for (const Aura& aura : auras_)
        if (aura.type == type) return aura.ring && aura.ring->enabled();
    return false;
}

void EffectAura::Refresh(Aura& aura, const Player& player, float time) {
    const Engine* e = engine.get();
    const bool shown = e && player.hp > 0 && e->inventory.IsPowerUpActive(aura.type);
    MeshRenderer* ring = aura.ring.get();
    Halo* glow = aura.glow.get();
    // Switched before the early return, so an effect that has ended, or a player at 0 hp, hides
    // both parts.
    if (ring) ring->SetEnabled(shown);
    if (glow) glow->SetEnabled(shown);
    if (!shown || !ring) return;
    const auto& ends = e->inventory.powerUpFinishTime;
    auto end = ends.find(aura.type);
    // An active effect with no finish time counts as having 0 seconds left, so it blinks.
    const float left = end == ends.end() ? 0 : end->second - time;
    // Swings between 0.5 and 1. In the warning time the next step cuts it to a quarter for half of
    // each 0.25 s cycle.
    float strength = 0.75f + 0.25f * std::sin(TAU * PULSE_HZ * time);
    if (left < WARNING_SECONDS) strength *= std::sin(TAU * BLINK_HZ * time) > 0 ? 1.0f : 0.25f;
    const Look look = LookOf(aura.type);
    aura.ringMaterial->color = glm::vec4(look.color, 0.9f * strength);
    if (glow) glow->color = glm::vec4(look.color, 0.45f * strength);
    // The two rings turn opposite ways, so both read even where they overlap.
    const float turn = (aura.type == PowerUpType::AIM ? -1.0f : 1.0f) * SPIN_DEGREES_PER_SECOND;
    // The angle comes from the time itself, not from added steps, so it cannot drift: 60 degrees a
    // second is one turn in 6 seconds.
    ring->sceneObject().localRotation =
        glm::angleAxis(glm::radians(turn * time), glm::vec3(0, 1, 0));
}

void EffectAura::Update() {
    Engine* e = engine.get();
    Player* player = e ? e->player.get() : nullptr;
    if (!player) return;
    // A new player object, such as after a level change, gets its own auras, and the references in
    // auras_ then point to those.
    if (player != player_.get()) Attach(*player);
    for (Aura& aura : auras_) Refresh(aura, *player, Time::time());
}

}  // namespace pm
