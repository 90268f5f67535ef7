#include "spells/AreaSpellBehaviour.h"

#include "characters/Character.h"
#include "game/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "sound/WorldSound.h"

namespace pm {

void AreaSpellBehaviour::Setup(Engine* e, Character* o, std::shared_ptr<Spell> s, GridPos p,
                               float hitInterval, Clip sound) {
    engine_ = e;
    SetOwner(o);
    spell = std::move(s);
    position_ = p;
    AudioSource* source = WorldSound::AddSource(sceneObject(), 0.75f);
    source->loop = true;
    if (sound) source->clip = std::move(sound);
    audioSource = source;
    // Ends with the object: a newer cast that replaces it stops its ticks at once.
    InvokeRepeating(INTERVAL_HIT, hitInterval, hitInterval, [this] { IntervalHit(); });
}

void AreaSpellBehaviour::Start() {
    if (AudioSource* source = audioSource.get()) source->Play();  // silent without a clip
}

void AreaSpellBehaviour::IntervalHit() {
    Engine* e = engine_.get();
    Character* target = e ? e->combat.GetCharacterAtPosition(position_) : nullptr;
    // Only the caster is spared, and only while it exists: a removed caster matches nobody.
    if (target != owner.get()) Hit(target);
}

Routine AreaSpellBehaviour::FadeOutGroundAfter(float delay) {
    co_await WaitSeconds{delay};
    if (SceneObject* ground = sceneObject().Find("Ground"))
        if (Animator* animator = ground->GetComponent<Animator>())
            animator->SetTrigger("HideGround");
}

}  // namespace pm
