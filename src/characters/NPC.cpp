#include "characters/NPC.h"

#include "characters/CharacterModel.h"
#include "config/Config.h"
#include "level/LevelSection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#if __has_include("spells/Spell.h")
#include "spells/Spell.h"
#define PM_NPC_HAS_SPELLS 1
#endif

namespace pm {
namespace {
constexpr const char* DISAPPEAR = "Disappear";
constexpr float SLIDER_HEIGHT = 2.5f;  // world units above the feet: just over the head
constexpr float SLIDER_ALPHA = 0.5f;   // the bar is half transparent once shown
const glm::vec3 SLIDER_SCALE{0.25f, 0.25f, 0.5f};
}  // namespace

// ---------------------------------------------------------------- set-up

void NPC::Setup(NPCType t, int level, LevelSection* o, bool friendly,
                std::optional<glm::vec4> tintColor, bool active) {
    type_ = t;
    active_ = active;
    characterLevel = level;
    owner_ = o;
    isFriend = friendly;
    if (Config* config = Config::Instance()) model = config->GetNPCByType(type_);
    const float at = static_cast<float>(characterLevel);
    maxHp = model.hp.GetValue(at);
    hp = maxHp;
    jumpSpeed_ = model.jumpSpeed.GetValue(at);

    if (SceneObject* canvas = Resources::Instantiate("GUI/NPCHPSlider", scene())) {
        hpSliderCanvas = canvas;
        if (CanvasGroup* group = canvas->GetComponent<CanvasGroup>()) {
            group->alpha = 0;  // hidden until it is first placed over the NPC
            hpSliderGroup = group;
        }
        canvas->localScale = SLIDER_SCALE;
        if (Slider* slider = canvas->GetComponentInChildren<Slider>()) {
            slider->SetMaxValue(maxHp);
            slider->SetValue(hp);
            hpSlider = slider;
        }
    }
    LoadModel(GetObjectPath(), "Materials/Character", tintColor);
}

void NPC::LoadModel(const std::string& objectPath, const std::string& materialPath,
                    std::optional<glm::vec4> tintColor) {
    std::shared_ptr<Material> material;
    if (tintColor) {
        std::shared_ptr<Material> tinted =
            RenderResources::LoadMaterial("Materials/TintedCharacterMaterial");
        material = tinted ? tinted->Copy() : std::make_shared<Material>("TintedCharacter");
        material->color = *tintColor;
        ownsMaterials_ = true;
    } else {
        material = RenderResources::LoadMaterial(materialPath);
    }
    LoadCharacterModel(sceneObject(), objectPath, std::move(material));
}

std::string NPC::GetObjectPath(NPCType type) {
    const int n = static_cast<int>(type) + 1;
    if (n >= 1 && n <= 9) return "Objects/Characters/enemy" + std::to_string(n);
    return "Objects/Characters/enemy10";
}

// ---------------------------------------------------------------- life cycle

void NPC::Start() {
    Character::Start();
    AudioSource* source = sceneObject().AddComponent<AudioSource>();
    source->minDistance = 2;
    source->maxDistance = 30;
    source->spatialBlend = 1;
    source->volume = 0.5f;
    audioSource = source;
    spawnClip = LoadClip("Sounds/NPC Spawn");
    deathClip = LoadClip("Sounds/NPC Death");
    // Each draw before its interval, so NPCs that spawn together do not act in step.
    const float at = static_cast<float>(characterLevel);
    float u = Random::Value();
    lastMoveTime = Time::time() - u * model.moveTimeInterval.GetValue(at);
    u = Random::Value();
    lastAttackTime = Time::time() - u * model.attackTimeInterval.GetValue(at);
    CalculateSpells();
}

void NPC::Update() {
    Animate();
    if (Time::timeScale() == 0) return;
    const float dt = Time::deltaTime();
    RechargeSpells(dt);
    if (isAppearing) {
        if (appearAnimation == 0) PlayOnce(spawnClip);
        appearAnimation += dt / APPEAR_ANIMATION_DURATION;
        if (appearAnimation < 1) {
            sceneObject().localScale = glm::vec3(std::max(appearAnimation, 0.0f));
            return;
        }
        isAppearing = false;  // grown: decide in this same frame
    } else if (isDisappearing) {
        disappearAnimation += dt;
        if (disappearAnimation < 1)
            sceneObject().localScale =
                glm::vec3(disappearAnimation < 0 ? 1.0f : 1.0f - disappearAnimation);
        else
            scene().Destroy(&sceneObject());
        return;
    }
    if (hp > 0 && active_) AI();
}

void NPC::OnDestroy() {
    // The bar lives under the world overlay, so it does not go with the NPC by itself.
    if (SceneObject* canvas = hpSliderCanvas.get()) scene().Destroy(canvas);
}

void NPC::Appear(float delay) {
    isAppearing = true;
    appearAnimation = -delay;
}

void NPC::Disappear() {
    isDisappearing = true;
    disappearAnimation = 0;
}

void NPC::DisappearAfter(float delay) {
    Invoke(DISAPPEAR, delay, [this] { Disappear(); });
}

void NPC::OnHPChanged() {
    if (Slider* slider = hpSlider.get()) slider->SetValue(hp);
    if (hp <= 0) {
        if (LevelSection* section = owner()) section->NPCDeath(this);
        PlayOnce(deathClip);
    }
}

void NPC::OnDeath() {
    if (LevelSection* section = owner()) section->DestroyNPC(this);
}

// ---------------------------------------------------------------- moves and the health bar

bool NPC::StartMoveToDirection(GridPos direction) {
    bool started = Character::StartMoveToDirection(direction, true);
    UpdateSliderPosition();
    return started;
}

void NPC::UpdateSliderPosition() {
    if (CanvasGroup* group = hpSliderGroup.get())
        if (group->alpha == 0) group->alpha = SLIDER_ALPHA;
    SceneObject* canvas = hpSliderCanvas.get();
    Camera* camera = Camera::main(scene());
    if (!canvas || !camera) return;
    glm::vec3 head = sceneObject().position() + glm::vec3(0, SLIDER_HEIGHT, 0);
    glm::vec3 screen = camera->WorldToScreenPoint(head);
    RectTransform::Of(*canvas).SetScreenPosition({screen.x, screen.y});
}

void NPC::SendSpotLightFault() {
    if (Animator* a = spotLight.get()) a->SetTrigger("Fault");
}

void NPC::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void NPC::RechargeSpells(float deltaTime) {
#ifdef PM_NPC_HAS_SPELLS
    for (auto& [kind, spell] : spells)
        if (spell) spell->RechargeTime(deltaTime);
#else
    (void)deltaTime;
#endif
}

// ---------------------------------------------------------------- decisions

// An NPC without decision making stands where it is and never attacks; the decisions and
// the spells they use come together.
void NPC::AI() {}
void NPC::CalculateSpells() {}

}  // namespace pm
