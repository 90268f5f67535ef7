#include "characters/BlobShadow.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "game/ids/MaterialIds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"

namespace pm {
namespace {
// Bit for bit: a -0 the body took on must reach the shadow as it did before.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

BlobShadow* BlobShadow::Attach(SceneObject& character) {
    if (BlobShadow* existing = character.GetComponent<BlobShadow>()) return existing;
    // Beside the character, not under it: the body's squash, jump and spawn scale must not
    // move or flatten the shadow.
    SceneObject* o = character.scene().CreateObject("Blob Shadow", character.parent());
    static const std::shared_ptr<Mesh> quad = MeshBuilder::Quad(
        {{{-RADIUS, 0, -RADIUS}, {RADIUS, 0, -RADIUS}, {RADIUS, 0, RADIUS}, {-RADIUS, 0, RADIUS}}},
        {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "Blob Shadow");
    o->AddComponent<MeshFilter>(quad);
    std::shared_ptr<Material> look = RenderResources::LoadMaterial(MaterialIds::BLOB_SHADOW);
    if (!look) {  // logged by the loader; a plain dark square still grounds the character
        static const std::shared_ptr<Material> standIn = [] {
            auto m = std::make_shared<Material>("Blob Shadow", glm::vec4(0, 0, 0, 0.3f));
            m->blendMode = BlendMode::ALPHA;
            m->lit = false;
            return m;
        }();
        look = standIn;
    }
    MeshRenderer* r = o->AddComponent<MeshRenderer>(look);
    r->castShadows = r->receiveShadows = false;
    BlobShadow* shadow = character.AddComponent<BlobShadow>();
    shadow->shadow_ = o;
    shadow->Follow();
    return shadow;
}

void BlobShadow::Follow() {
    SceneObject* o = shadow_.get();
    if (!o) return;
    const SceneObject& body = sceneObject();
    const glm::vec3 at = body.position();
    o->SetPosition({at.x, FLOOR_LIFT, at.z});
    // As deep as the body (a squash only widens it): none while a dropping enemy is still
    // scaled to nothing. Smaller the higher the body is, as a shadow under a jump is; gone
    // while an enemy drops in from high up, whose own drop shadow marks the cell then.
    const float depth = std::clamp(body.localScale.z, 0.0f, 1.2f);
    const float lift = std::clamp(1.0f - at.y / LIFT_TO_NOTHING, 0.0f, 1.0f);
    const float width = depth * (0.55f + 0.45f * lift) * (at.y > LIFT_TO_NOTHING ? 0.0f : 1.0f);
    o->localScale = glm::vec3(width, 1, width);
    const SceneObject* bodyParent = body.parent();
    const SceneObject* shadowParent = o->parent();
    placed_ = {bodyParent,
               shadowParent,
               bodyParent ? bodyParent->worldStamp() : 1,
               shadowParent ? shadowParent->worldStamp() : 1,
               body.localPosition,
               body.localScale.z,
               o->localPosition,
               o->localScale};
}

bool BlobShadow::Followed() const {
    const SceneObject* o = shadow_.get();
    if (!o || placed_.bodyParentStamp == 0) return false;
    const SceneObject& body = sceneObject();
    const SceneObject* bodyParent = body.parent();
    const SceneObject* shadowParent = o->parent();
    if (bodyParent != placed_.bodyParent || shadowParent != placed_.shadowParent) return false;
    if (!Same(body.localPosition, placed_.body) || !Same(body.localScale.z, placed_.depth) ||
        !Same(o->localPosition, placed_.shadow) || !Same(o->localScale, placed_.shadowScale))
        return false;
    const uint64_t bodyStamp = bodyParent ? bodyParent->worldStamp() : 1;
    if (bodyStamp != placed_.bodyParentStamp) return false;
    if (shadowParent == bodyParent) return true;
    return (shadowParent ? shadowParent->worldStamp() : 1) == placed_.shadowParentStamp;
}

void BlobShadow::Update() {
    if (!Followed()) Follow();
}

void BlobShadow::OnDestroy() {
    if (SceneObject* o = shadow_.get()) scene().Destroy(o);
}

}  // namespace pm
