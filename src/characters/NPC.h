// A character the game moves by itself: an enemy of the waves or the tutorial monster. Set up
// from its kind's record, it grows in, shows a health bar over its head, recharges its spells
// and, once alive and active, takes its own decisions.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "characters/Character.h"
#include "config/ConfigModel.h"
#include "config/GameTypes.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pm {

class Animator;
class DropShadow;
class AudioClip;
class AudioSource;
class Camera;
class CanvasGroup;
class SceneObject;
class Slider;

class NPC : public Character {
public:
    static constexpr float APPEAR_ANIMATION_DURATION = 0.4f;

    // The health bar: a copy of "GUI/NPCHPSlider" kept under the engine's world overlay.
    Ref<SceneObject> hpSliderCanvas;
    Ref<CanvasGroup> hpSliderGroup;
    Ref<Slider> hpSlider;
    bool isAppearing = false;
    float appearAnimation = 0;  // in units of APPEAR_ANIMATION_DURATION
    // The shadow on its cell while it drops in; gone a moment after the landing.
    Ref<DropShadow> dropShadow;
    bool isDisappearing = false;
    float disappearAnimation = 0;  // seconds
    NPCConfigModel model;
    Ref<Animator> spotLight;
    float lastMoveTime = 0;
    float lastAttackTime = 0;
    // Kinds in the order they were first added: the decisions walk them in that order.
    std::vector<std::pair<SpellType, float>> spellWeights;
    std::vector<std::pair<SpellType, std::shared_ptr<Spell>>> spells;
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> spawnClip;
    std::shared_ptr<const AudioClip> deathClip;

    // Right after the component is attached; `o` is the level section that lists the NPC.
    void Setup(NPCType t, int level, LevelSection* o, bool friendly,
               std::optional<glm::vec4> tintColor, bool active);
    // With a tint the NPC gets its own copy of the tinted material; without, it shares
    // the material at `materialPath`.
    void LoadModel(const std::string& objectPath, const std::string& materialPath,
                   std::optional<glm::vec4> tintColor);
    // The mesh of this NPC's kind, and of any kind.
    std::string GetObjectPath() const { return GetObjectPath(type_); }
    static std::string GetObjectPath(NPCType type);

    // Grows from nothing after `delay` seconds; no decisions until grown.
    void Appear(float delay);
    // Shrinks to nothing in a second, then the NPC is destroyed.
    void Disappear();
    void DisappearAfter(float delay);

    void OnHPChanged() override;
    void OnDeath() override;
    // More while the increased-damage power-up is active, heals included.
    float HealthChangeScale() const override;

    using Character::StartMoveToDirection;
    // One jump, with the health bar following.
    bool StartMoveToDirection(GridPos direction);
    // Keeps the health bar over the head on screen, as wide as most of a cell there; shows it
    // (half transparent) the first time, but never over an enemy not yet landed or dead.
    void UpdateSliderPosition();
    // What every bar of one frame shares: the camera's mapping, the bars' size on screen
    // (an orthographic view makes a cell as wide everywhere), and the frame of the last
    // parent seen (all bars usually hang under one). Valid while only bars move.
    struct SliderPlacement {
        Camera::ScreenMapping toScreen;
        const SceneObject* parent = nullptr;
        RectTransform::Frame parentFrame;
        bool parentInCanvas = false;  // bars under `parent` are nested canvases
        bool sized = false;           // `barSize` and `screenSize` are worked out
        glm::vec2 barSize{0.0f};      // pixels
        glm::vec2 screenSize{0.0f};
    };
    // The same placement, for a whole crowd in one frame.
    void UpdateSliderPosition(SliderPlacement& shared);
    // Whether the bar belongs on screen: the enemy stands on the arena, alive.
    bool ShowsHealthBar() const;
    // How high the drop-in starts: as high as keeps the falling body over the arena's floor.
    float dropHeight() const { return dropHeight_; }

    NPCType type() const { return type_; }
    bool active() const { return active_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The motes, and the fault signal to the optional spot light.
    void OnDeathStart() override;

    // One round of decision making; runs each frame the NPC is alive, active and not
    // appearing or disappearing.
    virtual void AI();

public:
    // Builds `spellWeights` and `spells` from the kind's configured weights.
    void CalculateSpells();
    void AIAttack(Character* target);
    void AIMove(Character* target, float sgh);
    bool CanMove() const;
    bool AvoidSpell(float probability, float areaProbability);
    bool MoveToTargetDistance(float moveTowardsProbability, float moveAwayProbability,
                              Character* target, int minDistance, int maxDistance, int maxSteps);
    bool MoveAroundTarget(float probability, Character* target, int minDistance, int maxDistance);
    bool MoveAround(float probability);
    // The spell of a kind, null when the NPC has none.
    Spell* GetSpell(SpellType kind) const;
    // The kind a draw picks by walking the weights; none when the walk ends without a pick.
    std::optional<SpellType> PickSpell(float draw) const;

protected:
private:
    void RechargeSpells(float deltaTime);
    void PlayOnce(const std::shared_ptr<const AudioClip>& clip);

    void DrawDropIn(float progress);
    // The bar's pixel size for this frame's camera, worked out by the first bar placed.
    const glm::vec2& BarSize(SliderPlacement& shared) const;
    void SizeHealthBar(RectTransform& bar, const SliderPlacement& shared);
    // The health bar's rect, kept once found for the canvas it belongs to.
    RectTransform* SliderRect(SceneObject& canvas);
    void ShowOrHideSlider();
    void PlaceSlider(SliderPlacement& shared);
    // Makes `parent` the one whose frame `shared` holds.
    void UseParent(SliderPlacement& shared, const SceneObject* parent);

    bool active_ = false;
    NPCType type_ = NPCType::ENEMY1;
    float dropHeight_ = 0;
    Ref<RectTransform> sliderRect_;
    bool sliderHasCanvas_ = false;  // the bar's canvas object carries a Canvas of its own
    // Where the bar was last put: off screen, under that parent in that frame, it needs no
    // placing again until it comes back into view.
    bool sliderOffScreen_ = false;
    Ref<SceneObject> sliderPlacedUnder_;
    PixelRect sliderPlacedIn_;
};

}  // namespace pm
