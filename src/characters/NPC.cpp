#include "characters/NPC.h"

#include <algorithm>
#include <cmath>
#include "characters/CharacterModel.h"
#include "characters/DropShadow.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "game/PowerUp.h"
#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/SoundIds.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "sound/WorldSound.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "spells/SpellFactory.h"

namespace pm {
namespace {
constexpr const char* DISAPPEAR = "Disappear";
constexpr float SLIDER_HEIGHT = 2.5f;  // world units above the feet: just over the head
constexpr float SLIDER_ALPHA = 0.5f;   // the bar is half transparent once shown
constexpr float DODGE_RADIUS = 5;      // bolts closer than this (world units) are looked at
const glm::vec3 SLIDER_SCALE{0.25f, 0.25f, 0.5f};
// The bar on screen: most of a cell wide, so neighbours' bars keep apart, and never so
// small that it cannot be read, in shares of the screen's smaller side.
constexpr float SLIDER_CELL_WIDTHS = 0.9f;
constexpr float SLIDER_ASPECT = 0.22f;  // height over width
constexpr float SLIDER_MIN_WIDTH = 0.05f;
constexpr float SLIDER_MIN_HEIGHT = 0.011f;
constexpr float DROP_HEIGHT = 2.0f;  // world units, where the arena leaves room for it
constexpr float BODY_MIDDLE = 0.5f;  // the falling body's middle stays over the floor

// How far a point on the floor may rise before it leaves the arena's floor on the screen:
// the camera is orthographic, so rising moves a point along one screen direction, and the
// floor's outline on screen is the four corners of the grid.
float FloorHeadroom(const Camera& camera, const LevelArea& area, const glm::vec3& feet) {
    const Camera::ScreenMapping toScreen = camera.ScreenMap();
    auto screen = [&](const glm::vec3& p) {
        const glm::vec3 s = toScreen(p);
        return glm::vec2(s.x, s.y);
    };
    const glm::vec2 from = screen(feet);
    const glm::vec2 up = screen(feet + glm::vec3(0, 1, 0)) - from;
    if (glm::dot(up, up) < 1e-6f) return DROP_HEIGHT;  // seen from straight above
    const float x0 = -0.5f, z0 = -0.5f;
    const float x1 = static_cast<float>(area.width) - 0.5f;
    const float z1 = static_cast<float>(area.height) - 0.5f;
    const glm::vec2 corners[] = {screen({x0, 0, z0}), screen({x1, 0, z0}), screen({x1, 0, z1}),
                                 screen({x0, 0, z1})};
    float best = DROP_HEIGHT;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], edge = corners[(i + 1) % 4] - a;
        const float denominator = up.x * edge.y - up.y * edge.x;
        if (std::fabs(denominator) < 1e-6f) continue;  // this side runs along the rise
        const glm::vec2 d = a - from;
        const float t = (d.x * edge.y - d.y * edge.x) / denominator;  // along the rise
        const float u = (d.x * up.y - d.y * up.x) / denominator;      // along the side
        if (t >= 0 && u >= 0 && u <= 1) best = std::min(best, t);
    }
    return best;
}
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

    if (SceneObject* canvas = Resources::Instantiate(ObjectIds::NPC_HP_SLIDER, scene())) {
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
    LoadModel(GetObjectPath(), MaterialIds::CHARACTER, tintColor);
}

void NPC::LoadModel(const std::string& objectPath, const std::string& materialPath,
                    std::optional<glm::vec4> tintColor) {
    std::shared_ptr<Material> material;
    if (tintColor) {
        std::shared_ptr<Material> tinted =
            RenderResources::LoadMaterial(MaterialIds::TINTED_CHARACTER);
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
    if (n >= 1 && n <= 9) return ObjectIds::ENEMY_MODELS[static_cast<size_t>(n - 1)];
    return ObjectIds::ENEMY_MODELS[9];
}

// ---------------------------------------------------------------- life cycle

void NPC::Start() {
    Character::Start();
    AudioSource* source = WorldSound::AddSource(sceneObject(), 0.5f);
    audioSource = source;
    spawnClip = LoadClip(SoundIds::NPC_SPAWN);
    deathClip = LoadClip(SoundIds::NPC_DEATH);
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
            DrawDropIn(appearAnimation);
            return;
        }
        isAppearing = false;  // grown: decide in this same frame
        DrawDropIn(1);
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
    // The bar lives under the world overlay and the shadow on the floor, so neither goes
    // with the NPC by itself.
    if (SceneObject* canvas = hpSliderCanvas.get()) scene().Destroy(canvas);
    if (DropShadow* shadow = dropShadow.get()) scene().Destroy(&shadow->sceneObject());
}

void NPC::Appear(float delay) {
    isAppearing = true;
    appearAnimation = -delay;
    const glm::vec3 feet{static_cast<float>(position.x), 0, static_cast<float>(position.y)};
    dropHeight_ = 0;
    const LevelSection* section = owner();
    if (const Camera* camera = Camera::main(scene()); camera && section && section->area)
        dropHeight_ = std::max(0.0f, FloorHeadroom(*camera, *section->area, feet) - BODY_MIDDLE);
    if (!dropShadow)
        if (SceneObject* parent = sceneObject().parent())
            dropShadow = DropShadow::Create(*parent, feet);
    DrawDropIn(std::max(appearAnimation, 0.0f));
}

void NPC::DrawDropIn(float progress) {
    // Falling as things fall, slow at first: the shadow has grown before the body lands.
    const float s = std::clamp(progress, 0.0f, 1.0f);
    const glm::vec3 p = sceneObject().position();
    sceneObject().SetPosition({p.x, dropHeight_ * (1 - s * s), p.z});
    if (DropShadow* shadow = dropShadow.get()) {
        if (s < 1)
            shadow->SetProgress(s);
        else
            shadow->Landed();
    }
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
        // An empty bar rising with the body read as a broken one: the dying show none.
        if (CanvasGroup* group = hpSliderGroup.get()) group->alpha = 0;
        if (LevelSection* section = owner()) section->NPCDeath(this);
        PlayOnce(deathClip);
    }
}

void NPC::OnDeath() {
    if (LevelSection* section = owner()) section->DestroyNPC(this);
}

float NPC::HealthChangeScale() const {
    const Engine* e = engine.get();
    return e && e->inventory.IsPowerUpActive(PowerUpType::INCREASE_DAMAGE)
               ? PowerUp::INCREASE_DAMAGE_MULTIPLIER
               : 1.0f;
}

void NPC::OnDeathStart() {
    Character::OnDeathStart();
    if (Animator* a = spotLight.get()) a->SetTrigger("Fault");
}

// ---------------------------------------------------------------- moves and the health bar

bool NPC::StartMoveToDirection(GridPos direction) {
    bool started = Character::StartMoveToDirection(direction, true);
    UpdateSliderPosition();
    return started;
}

bool NPC::ShowsHealthBar() const {
    return !isAppearing && !isDisappearing && hp > 0;
}

void NPC::UpdateSliderPosition() {
    ShowOrHideSlider();
    Camera* camera = Camera::main(scene());
    if (!hpSliderCanvas || !camera) return;
    SliderPlacement shared{camera->ScreenMap()};
    PlaceSlider(shared);
}

void NPC::UpdateSliderPosition(SliderPlacement& shared) {
    ShowOrHideSlider();
    PlaceSlider(shared);
}

void NPC::ShowOrHideSlider() {
    if (CanvasGroup* group = hpSliderGroup.get()) {
        if (!ShowsHealthBar())
            group->alpha = 0;  // shown again, half transparent, once it stands there
        else if (group->alpha == 0)
            group->alpha = SLIDER_ALPHA;
    }
}

void NPC::PlaceSlider(SliderPlacement& shared) {
    const glm::vec3 head = sceneObject().position() + glm::vec3(0, SLIDER_HEIGHT, 0);
    const glm::vec3 screen = shared.toScreen(head);
    // A bar a whole bar's size beyond an edge cannot show; once put there it stays out of
    // sight until its head comes back, unless its parent's frame moved it. Told apart before
    // the bar itself is looked at: most of a big crowd is out of sight.
    const glm::vec2& size = BarSize(shared);
    const float margin = size.x + size.y;
    const bool offScreen = screen.x < -margin || screen.y < -margin ||
                           screen.x > shared.screenSize.x + margin ||
                           screen.y > shared.screenSize.y + margin;
    if (offScreen && sliderOffScreen_) {
        if (const SceneObject* under = sliderPlacedUnder_.get()) {
            if (under != shared.parent) UseParent(shared, under);
            const PixelRect& in = shared.parentFrame.rect;
            if (in.x == sliderPlacedIn_.x && in.y == sliderPlacedIn_.y &&
                in.width == sliderPlacedIn_.width && in.height == sliderPlacedIn_.height)
                return;
        }
    }
    SceneObject* canvas = hpSliderCanvas.get();
    if (!canvas) return;
    RectTransform* bar = SliderRect(*canvas);
    // Sizing the bar changes only the bar: its parent's frame serves both steps, and every
    // other bar under the same parent.
    SceneObject* parentObject = canvas->parent();
    if (!parentObject || parentObject != shared.parent) UseParent(shared, parentObject);
    SizeHealthBar(*bar, shared);
    bar->SetScreenPosition({screen.x, screen.y}, shared.parentFrame);
    sliderOffScreen_ = offScreen;
    sliderPlacedUnder_ = parentObject;
    sliderPlacedIn_ = shared.parentFrame.rect;
}

void NPC::UseParent(SliderPlacement& shared, const SceneObject* parent) {
    shared.parentFrame = RectTransform::FrameUnder(parent, scene());
    shared.parent = parent;
    shared.parentInCanvas = parent && parent->GetComponentInParent<Canvas>();
}

RectTransform* NPC::SliderRect(SceneObject& canvas) {
    RectTransform* rect = sliderRect_.get();
    if (!rect || &rect->sceneObject() != &canvas) {
        rect = &RectTransform::Of(canvas);
        sliderRect_ = rect;
        sliderHasCanvas_ = canvas.GetComponent<Canvas>() != nullptr;
        sliderOffScreen_ = false;
    }
    return rect;
}

const glm::vec2& NPC::BarSize(SliderPlacement& shared) const {
    if (shared.sized) return shared.barSize;
    const glm::vec3 a = shared.toScreen(glm::vec3(0.0f));
    const glm::vec3 b = shared.toScreen(glm::vec3(1, 0, 0));
    const float cell = glm::length(glm::vec2(b.x - a.x, b.y - a.y));
    const Screen& screen = scene().Module<Screen>();
    shared.screenSize = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    const float side = std::min(shared.screenSize.x, shared.screenSize.y);
    const float width = std::max(cell * SLIDER_CELL_WIDTHS, side * SLIDER_MIN_WIDTH);
    shared.barSize = {width, std::max(width * SLIDER_ASPECT, side * SLIDER_MIN_HEIGHT)};
    shared.sized = true;
    return shared.barSize;
}

void NPC::SizeHealthBar(RectTransform& bar, const SliderPlacement& shared) {
    // Only a bar with a canvas and none above it is a root one, which covers the screen.
    const bool root = sliderHasCanvas_ && !shared.parentInCanvas;
    const PixelRect now =
        root ? bar.ComputeFrameIn(shared.parentFrame).rect : bar.LaidOutIn(shared.parentFrame).rect;
    if (now.width <= 0 || now.height <= 0) return;
    // In the bar's own pixels: the canvas and the bar's scale stay as they are.
    bar.sizeDelta.x *= shared.barSize.x / now.width;
    bar.sizeDelta.y *= shared.barSize.y / now.height;
}

void NPC::PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void NPC::RechargeSpells(float deltaTime) {
    for (auto& [kind, spell] : spells)
        if (spell) spell->RechargeTime(deltaTime);
}

// ---------------------------------------------------------------- decisions

namespace {

float CellDistance(GridPos a, GridPos b) {
    float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// A chance test: a fresh draw below p succeeds; a draw equal to p fails.
bool Chance(float p) {
    return Random::Value() < p;
}

const GridPos AROUND[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};  // up, down, left, right

}  // namespace

void NPC::CalculateSpells() {
    std::vector<std::pair<SpellType, float>> table;  // first-insertion order
    std::vector<SpellType> kinds;
    for (const NPCSpellWeightConfigModel& w : model.spellWeights) {
        kinds.push_back(w.spellVal);
        auto it = std::find_if(table.begin(), table.end(),
                               [&](const auto& e) { return e.first == w.spellVal; });
        if (it == table.end())
            table.emplace_back(w.spellVal, w.weight);
        else
            it->second = w.weight;  // the later weight, the first place
    }
    auto weightOf = [&](SpellType k) -> float& {
        return std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == k; })
            ->second;
    };
    // Equal weights keep their listed order, so the cut is the same on every run.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [&](SpellType a, SpellType b) { return weightOf(a) > weightOf(b); });
    for (size_t i = 3; i < kinds.size(); ++i) weightOf(kinds[i]) = 0;
    float sum = 0;
    for (const auto& e : table) sum += e.second;
    spellWeights.clear();
    spells.clear();
    for (const auto& [kind, weight] : table) {
        spellWeights.emplace_back(kind, weight / sum);
        spells.emplace_back(kind, SpellFactory::CreateSpell(kind, this));
    }
}

Spell* NPC::GetSpell(SpellType kind) const {
    for (const auto& [k, spell] : spells)
        if (k == kind) return spell.get();
    return nullptr;
}

std::optional<SpellType> NPC::PickSpell(float draw) const {
    float r = draw;
    for (const auto& [kind, weight] : spellWeights) {
        r -= weight;
        if (r <= 0) return kind;  // also a NaN weight from an all-zero table never picks
    }
    return std::nullopt;
}

void NPC::AI() {
    Engine* e = engine.get();
    if (!e) return;
    Character* target = e->combat.GetNearestFoe(this, model.sight, false);
    AIAttack(target);
    if (!isMoving_) AIMove(target, model.sight);
}

void NPC::AIAttack(Character* target) {
    const float at = static_cast<float>(characterLevel);
    const float now = Time::time();
    if (now - lastAttackTime < model.attackTimeInterval.GetValue(at)) return;
    if (!Chance(model.attackProbability.GetValue(at))) {
        lastAttackTime = now;  // a whole interval passes
        return;
    }
    if (!target) return;  // tries again next frame
    lastAttackTime = now;
    std::optional<SpellType> kind = PickSpell(Random::Value());
    if (!kind) return;  // no kind picked: no attack in this interval
    Spell* spell = GetSpell(*kind);
    if (!spell) return;
    glm::vec2 vector{0.0f};
    Engine* e = engine.get();
    if (spell->IsDirectional()) {
        glm::vec2 d{static_cast<float>(target->position.x - position.x),
                    static_cast<float>(target->position.y - position.y)};
        float a = model.shotAccuracy.GetValue(at);
        float u = Random::Value();
        float err = glm::radians((1 - a) * (u - 0.5f) * 360.0f);
        vector = {d.x * std::cos(err) - d.y * std::sin(err),
                  d.x * std::sin(err) + d.y * std::cos(err)};
    } else if (spell->IsPositional()) {
        vector = {static_cast<float>(target->position.x), static_cast<float>(target->position.y)};
        GridPos cell{static_cast<int>(std::nearbyint(vector.x)),
                     static_cast<int>(std::nearbyint(vector.y))};
        if (e->combat.IsActiveAreaSpellAt(cell, isFriend)) return;
    }
    e->combat.Attack(spell, {static_cast<float>(position.x), static_cast<float>(position.y)},
                     vector, this);
}

void NPC::AIMove(Character* target, float sgh) {
    if (!CanMove()) return;
    const float at = static_cast<float>(characterLevel);
    float avoid = model.avoidSpellProbability.GetValue(at);
    float avoidArea = model.avoidAreaSpellProbability.GetValue(at);
    if (AvoidSpell(avoid, avoidArea)) return;
    bool moved = false;
    if (target && CellDistance(position, target->position) <= sgh) {
        if (MoveToTargetDistance(model.moveTowardsProbability, model.moveAwayProbability, target,
                                 model.minDistance, model.maxDistance, static_cast<int>(sgh * sgh)))
            return;
        moved = MoveAroundTarget(model.moveAroundTargetProbability, target, model.minDistance,
                                 model.maxDistance);
    } else {
        moved = MoveAround(model.moveAroundProbability);
    }
    if (!moved) lastMoveTime = Time::time();
}

bool NPC::CanMove() const {
    return Time::time() - lastMoveTime >=
           model.moveTimeInterval.GetValue(static_cast<float>(characterLevel));
}

bool NPC::AvoidSpell(float probability, float areaProbability) {
    Engine* e = engine.get();
    LevelSection* section = owner();
    if (!e || !section) return false;
    const glm::vec3 me = sceneObject().position();
    // Bolts and burning cells are direct children of the engine, and the engine keeps them
    // binned by place: only those nearby are read, in the order they sit under it.
    for (SpellBehaviour* bolt : e->boltIndex.Near(e->sceneObject(), me, DODGE_RADIUS)) {
        // A friend's bolt is passed over before anything costlier is read.
        if (bolt->OwnerIsFriend() == isFriend) continue;
        if (!bolt->spell || !bolt->spell->IsDirectional()) continue;
        glm::vec3 from = bolt->sceneObject().position();
        glm::vec3 diff = me - from;
        float m = glm::length(diff);
        if (!(m < DODGE_RADIUS) || !Chance(probability)) continue;
        Rigidbody* body = bolt->body();
        if (!body || glm::length(body->velocity) == 0) continue;
        RaycastHit hit;
        if (!Physics::Raycast(scene(), from, body->velocity, m + 1, hit)) continue;
        Collider* first = hit.collider.get();
        if (!first || &first->sceneObject() != &sceneObject()) continue;
        int s = Random::Range(0, 2) == 1 ? 1 : -1;
        GridPos step = std::fabs(diff.z) > std::fabs(diff.x) ? GridPos{s, 0} : GridPos{0, s};
        StartMoveToDirection(step);
        return true;  // also when the cell was blocked: the dodge was tried
    }
    if (e->combat.IsActiveAreaSpellAt(position, isFriend) && Chance(areaProbability)) {
        GridPos safe = section->FindWithoutAreaSpellAt(position, isFriend, 4);
        std::vector<GridPos> route = section->GetRoute(position, safe, 6);
        if (route.empty()) return false;
        return StartMoveToDirection(route.front() - position);
    }
    return false;
}

bool NPC::MoveToTargetDistance(float moveTowardsProbability, float moveAwayProbability,
                               Character* target, int minDistance, int maxDistance, int maxSteps) {
    LevelSection* section = owner();
    if (!section) return false;
    float d = CellDistance(position, target->position);
    std::vector<GridPos> route;
    if (d > static_cast<float>(maxDistance)) {
        if (!Chance(moveTowardsProbability)) return false;
        route = section->GetRoute(position, target->position, maxSteps);
    } else if (d < static_cast<float>(minDistance)) {
        if (!Chance(moveAwayProbability)) return false;
        route = section->GetRouteToDistance(position, target->position,
                                            static_cast<float>(minDistance), maxSteps);
    } else {
        return false;
    }
    if (route.empty()) return false;
    return StartMoveToDirection(route.front() - position);
}

bool NPC::MoveAroundTarget(float probability, Character* target, int minDistance, int maxDistance) {
    if (!Chance(probability)) return false;
    LevelSection* section = owner();
    Engine* e = engine.get();
    if (!section || !e) return false;
    std::vector<GridPos> candidates;
    for (GridPos dir : AROUND) {
        GridPos c = position + dir;
        float d = CellDistance(c, target->position);
        if (static_cast<float>(minDistance) <= d && d <= static_cast<float>(maxDistance) &&
            section->CanMoveTo(c) && !e->combat.IsActiveAreaSpellAt(c, isFriend))
            candidates.push_back(dir);
    }
    if (candidates.empty()) return false;
    GridPos dir =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    return StartMoveToDirection(dir);
}

bool NPC::MoveAround(float probability) {
    if (!Chance(probability)) return false;
    LevelSection* section = owner();
    if (!section) return false;
    std::vector<GridPos> candidates;
    for (GridPos dir : AROUND)
        if (section->CanMoveTo(position + dir)) candidates.push_back(dir);
    if (candidates.empty()) return false;
    GridPos dir =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    return StartMoveToDirection(dir);
}

}  // namespace pm
