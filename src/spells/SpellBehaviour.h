// Drives a spell object in the scene: a flying bolt (set-up, flight, contacts, the arena's
// edge, wind-down) and the base of the burning ground. Holds its spell and its caster's side, so a
// hit that lands after the caster's removal still knows whose spell it was.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class AudioClip;
class AudioSource;
class Character;
class Engine;
class Material;
class Mesh;
class Rigidbody;
class SceneObject;
class Spell;

class SpellBehaviour : public Component {
public:
    enum class Cubeside { BOTTOM = 0, TOP = 1, LEFT = 2, RIGHT = 3, FRONT = 4, BACK = 5 };
    using Clip = std::shared_ptr<const AudioClip>;

    // Half the bolt cube's side: a cube 0.1875 units across.
    static constexpr float BOLT_SIZE = 0.09375f;

    std::shared_ptr<Spell> spell;
    glm::vec2 vector{0.0f};  // flight direction in grid units, length 1
    Ref<Character> owner;    // reads null once the caster has been removed
    float speed = 0;         // cells per second

    // The name of the part built at start: the cube with the bolt's volume and its look.
    static constexpr const char* PART = "Bolt";

    // Right after the kind creates the projectile (or takes it from its pool): flight, sounds
    // and facing.
    void Setup(std::shared_ptr<Spell> s, Character* o, glm::vec2 v, float sp, Clip fs, Clip hs);
    // Where the projectile goes when it ends: put away on `shelf` for the next cast of its
    // kind (BoltPool), instead of being destroyed. None: destroyed.
    void SetShelf(SceneObject* shelf);
    // Ends the projectile `delay` seconds from now, whatever else happens to it.
    void EndAfter(float delay);
    // Before its projectile is taken from its pool: leaves it with its template's children and
    // its parts only.
    void DropLeftEffects();
    // Still flying: nothing has ended the flight yet.
    bool flying() const { return !ended_; }
    // Builds what Start would (the cube and its look) without the firing sound; a kind
    // without such parts builds nothing.
    virtual void BuildParts() {}
    // For a projectile made ahead of its cast: builds its parts, put away under it (PART),
    // unless it has them or no bolt has been cast yet. Every cube is the first cast's cube,
    // whose faces were combined where that bolt flew, to the last bit of rounding; a cube
    // made ahead would differ from it in those bits, and so could every contact after.
    // The part built, or null.
    SceneObject* PrepareParts();
    // The spell's hit on `target` (none: a wall or another bolt), then the visual effect.
    void Hit(Character* target);
    // The look of a hit, also when nothing was hit; what the hit does is the spell's OnHit.
    virtual void ShowHitEffect() {}
    // The velocity becomes the set-up speed times `multiplier`.
    void ChangeTemporarySpeed(float multiplier);

    void CreateQuad(SceneObject* parent, float size, Cubeside side);
    void CombineQuads(SceneObject* parent, std::shared_ptr<Material> m);
    void CreateCube(SceneObject* parent, std::shared_ptr<Material> m, float size);
    static const char* CubesideName(Cubeside side);

    void SetOwner(Character* caster);
    // The caster's side, also once the caster is gone.
    bool OwnerIsFriend() const;
    // The flight's physics body, found once at set-up (dodging NPCs read it every decision).
    Rigidbody* body() const { return body_.get(); }

protected:
    // Plays the firing sound.
    void Start() override;
    // Lets go of the spell and the caster while put away; back as after a fresh creation.
    void OnRetire() override;
    void OnReuse() override;
    // A projectile taken from its pool brings its parts back instead of building them: true
    // when it did.
    bool ReuseParts();
    // A bolt that reaches the arena's edge ends there, before its trail could follow it out
    // over the empty ground beyond.
    void Update() override;
    // Friends are flown through; anything else ends the flight.
    void OnTriggerEnter(Collider& other) override;
    // Builds the cube "Bolt" under the projectile in `color`.
    void BuildBolt(const glm::vec4& color);
    // Shows the bolt as the packaged `model` in place of its cube, which stays as the bolt's
    // volume; without the model the cube stays in sight. The look, or none.
    SceneObject* BuildLook(const std::string& model);

    Ref<AudioSource> audioSource;
    Clip fireSound;
    Clip hitSound;

private:
    float WindDown();
    // What the flight carried goes at the end of this frame: its volume and the parts of
    // its look (kept for reuse when the projectile has a shelf). Returns how many there were.
    size_t PutAwayParts();
    // The flight is over: no volume, no glow, gone once its last sparks have faded. Children
    // from `parts` on are the hit's effects, which go at the same time.
    void EndFlight(size_t parts);

    bool ended_ = false;
    Ref<SceneObject> shelf_;
    size_t ownChildren_ = 0;         // the template's children
    bool ownChildrenKnown_ = false;  // a contact or the arena's edge has ended the flight
    // The cube mesh of that half-size, once one was built (null before).
    static std::shared_ptr<Mesh>& SharedCube(float size);

    bool ownerIsFriend_ = false;
    Ref<Rigidbody> body_;
    // The engine above the projectile, kept once found: a volley's bolts would otherwise each
    // climb to it every frame.
    Ref<const Engine> engine_;
};

}  // namespace pm
