#include "spells/BoltPool.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "spells/SpellBehaviour.h"

namespace pm {

BoltPool::Kind* BoltPool::Find(const std::string& kind) {
    for (Kind& k : kinds_)
        if (k.path == kind) return &k;
    return nullptr;
}

const BoltPool::Kind* BoltPool::Find(const std::string& kind) const {
    for (const Kind& k : kinds_)
        if (k.path == kind) return &k;
    return nullptr;
}

SceneObject* BoltPool::Shelf(Scene& scene, const std::string& kind) {
    Kind* k = Find(kind);
    if (!k) k = &kinds_.emplace_back(Kind{kind, nullptr});
    if (SceneObject* shelf = k->shelf.get()) return shelf;
    SceneObject* shelf = scene.CreateObject("Spare " + kind.substr(kind.rfind('/') + 1));
    shelf->SetActive(false);
    k->shelf = shelf;
    return shelf;
}

size_t BoltPool::spareCount(const std::string& kind) const {
    const Kind* k = Find(kind);
    const SceneObject* shelf = k ? k->shelf.get() : nullptr;
    return shelf ? shelf->childCount() : 0;
}

void BoltPool::Fill(Scene& scene, const std::string& kind, size_t count, Make make) {
    SceneObject* shelf = Shelf(scene, kind);
    // Each is put away as soon as it is made, so it leaves the ends of the physics world's
    // lists and the order of everything registered before it stays as it was.
    auto reserve = [](SceneObject& o) {  // emitting and playing later take no room then
        for (ParticleSystem* p : o.GetComponentsInChildren<ParticleSystem>()) p->ReserveParticles();
        for (AudioSource* s : o.GetComponentsInChildren<AudioSource>()) s->ReserveOneShots(2);
    };
    for (size_t i = 0; i < shelf->childCount(); ++i)
        if (SpellBehaviour* b = shelf->child(i)->GetComponent<SpellBehaviour>())
            if (SceneObject* part = b->PrepareParts()) reserve(*part);
    while (shelf->childCount() < count) {
        SceneObject* bolt = make(scene, *shelf);
        if (!bolt) break;
        SpellBehaviour* b = bolt->GetComponent<SpellBehaviour>();
        if (b) b->PrepareParts();
        reserve(*bolt);
        scene.RetireNow(*bolt, shelf);
    }
}

SceneObject* BoltPool::Take(Scene& scene, const std::string& kind, SceneObject& parent) {
    Kind* k = Find(kind);
    SceneObject* shelf = k ? k->shelf.get() : nullptr;
    if (!shelf || shelf->childCount() == 0) return nullptr;
    SceneObject* bolt = shelf->child(0);
    if (SpellBehaviour* b = bolt->GetComponent<SpellBehaviour>()) b->DropLeftEffects();
    // The template's own children come back with it; the parts wait for its start.
    for (size_t i = 0; i < bolt->childCount(); ++i) {
        SceneObject* child = bolt->child(i);
        child->SetActive(child->name() != SpellBehaviour::PART);
    }
    bolt->localPosition = glm::vec3(0.0f);
    bolt->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    bolt->localScale = glm::vec3(1.0f);
    scene.Reuse(*bolt, &parent);
    return bolt;
}

}  // namespace pm
