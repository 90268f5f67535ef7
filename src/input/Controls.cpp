/*
 * Turns touches, keys and the mouse wheel into moves, spell casts and camera zoom. Each frame
 * Update hides the play controls while a panel covers the game, then handles touches, keyboard and
 * wheel in that order. Finger drags and direction keys meet in Swipe, which casts the selected
 * spell while isAttacking is set and otherwise sends a move to the Engine. Pressing a spell
 * button, by finger or by key, sets selectedSpell and isAttacking for a directional or positional
 * spell, and letting go clears isAttacking. The touch steps share a frameEnds flag that drops the
 * rest of the frame's touch work, though keyboard and wheel still run.
 */
#include "input/Controls.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "config/Config.h"
#include "game/CameraFraming.h"
#include "game/Engine.h"
#include "input/SpellInfo.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

constexpr float SHAKE_DURATION = 0.3f;  // seconds of game time
constexpr float SHAKE_AMPLITUDE = 10;   // pixels either side of the rest position
constexpr float STICK_FADE_SPEED = 3;   // opacity per second of real time
constexpr float STICK_OPACITY = 0.5f;
constexpr float WHEEL_ZOOM_STEP = 0.9f;  // camera size factor per notch of the wheel
// Serves as the unlimited ray length, as the mark of a shake whose rest position is not yet taken,
// and, negated, as the origin of a finger that is up.
const float INF = std::numeric_limits<float>::infinity();

using Direction = Controls::Direction;

struct DirectionKey {
    const char* name;
    Direction direction;
};
// heldDirectionKeys_ stores indexes into this table, not directions, so Left and A count as two
// keys: with both held, lifting one still leaves the other driving left.
constexpr DirectionKey DIRECTION_KEYS[] = {{"Left", Direction::Left},   {"A", Direction::Left},
                                           {"Right", Direction::Right}, {"D", Direction::Right},
                                           {"Up", Direction::Up},       {"W", Direction::Up},
                                           {"Down", Direction::Down},   {"S", Direction::Down}};
constexpr const char* SPELL_KEYS[] = {"1", "2", "3"};

// Shown = opaque and catching touches; hidden = transparent and letting them through.
template <class T>
void Show(const Ref<T>& element, bool shown) {
    T* e = element.get();
    if (!e) return;
    SceneObject& o = e->sceneObject();
    // The group is added on first use, so an element needs no CanvasGroup prepared for it. An
    // empty reference is skipped.
    CanvasGroup* group = o.GetComponent<CanvasGroup>();
    if (!group) group = o.AddComponent<CanvasGroup>();
    group->SetShown(shown);
}

// A label fades through its own opacity group, so its outline fades with it.
void SetOpacity(const Ref<Text>& label, float alpha) {
    Text* t = label.get();
    if (!t) return;
    CanvasGroup* group = t->sceneObject().GetComponent<CanvasGroup>();
    if (!group) {
        group = t->sceneObject().AddComponent<CanvasGroup>();
        // Set once, when the group is made, so the label never catches a touch meant for what lies
        // under it, even at full opacity.
        group->blocksRaycasts = false;
    }
    group->alpha = alpha;
}

// A triangle wave between 0 and 1 with period 2: 0 at even t, 1 at odd t.
float Triangle(float t) {
    // fmod keeps the sign of its first argument, so a negative remainder is moved up by one
    // period: -3.5 gives -1.5, then 0.5, and the result is 0.5.
    float m = std::fmod(t, 2.0f);
    if (m < 0) m += 2.0f;
    return 1.0f - std::fabs(m - 1.0f);
}

// A drag of two thresholds: clearly a direction, whatever the camera's turn.
glm::vec2 KeyVector(Direction d) {
    // DirectionByVector wants a length strictly above one threshold. Turning keeps the length, so
    // twice the threshold leaves ample room for rounding.
    const float n = 2 * Controls::swipeSensitivity;
    switch (d) {
        case Direction::Left:
            return {-n, 0};
        case Direction::Right:
            return {n, 0};
        case Direction::Up:
            return {0, n};
        case Direction::Down:
            return {0, -n};
        case Direction::Unknown:
            break;
    }
    return {0, 0};
}

}  // namespace

// ---------------------------------------------------------------- start and layout

void Controls::Start() {
    isAttacking = false;
    SetupTriggers();
    Show(selectedSpellCanvas, false);
}

void Controls::SetupTriggers() {
    // The listeners hold references and look the controls up at call time, so a button event that
    // comes after the reference has gone empty does nothing.
    Ref<Controls> self(this);
    for (Ref<Button>* slot : {&spellButton1, &spellButton2, &spellButton3}) {
        Button* b = slot->get();
        if (!b) continue;
        Ref<Button> button(b);
        b->onPress.AddListener([self, button] {
            if (Controls* c = self.get()) c->OnSpellPointerDown(button.get());
        });
        b->onRelease.AddListener([self, button] {
            if (Controls* c = self.get()) c->OnSpellPointerUp(button.get());
        });
    }
}

void Controls::SetControlsState(const ControlsState& s) {
    controlsState = s;
    // The power-up bar, the health display and the monster count need both their own flag and the
    // dungeon state. The menu and the three attack buttons follow their flags alone. canZoom is
    // not applied here; TouchMoved and UpdateWheel read it from the stored state.
    bool dungeon = s.type == ControlsStateType::DUNGEON;
    Show(menuButton, s.showMenu);
    Show(spellsCanvas, dungeon);
    Show(spellButton1, s.showAttack1);
    Show(spellButton2, s.showAttack2);
    Show(spellButton3, s.showAttack3);
    bool powerUps = dungeon && s.showPowerUps;
    Show(powerUpsCanvas, powerUps);
    Show(HPManaCanvas, dungeon && s.showHP);
    if (Engine* e = engine.get()) Show(e->monsterCount, dungeon && s.showMonsterCount);
}

void Controls::ConsumeHeal() {
    if (Engine* e = engine.get()) e->inventory.ConsumePowerUp(PowerUpType::HEAL);
}

void Controls::ConsumeIncreaseDamage() {
    if (Engine* e = engine.get()) e->inventory.ConsumePowerUp(PowerUpType::INCREASE_DAMAGE);
}

void Controls::ConsumeAim() {
    if (Engine* e = engine.get()) e->inventory.ConsumePowerUp(PowerUpType::AIM);
}

// ---------------------------------------------------------------- frame update

void Controls::Update() {
    // Dimmed behind a panel, a control still looked usable; hidden, it does not.
    if (CanvasGroup* layer = hudControlsCanvas.get()) layer->SetShown(!IsPlayCovered());
    UpdateTouches();
    UpdateKeyboard();
    UpdateWheel();
}

void Controls::UpdateTouches() {
    // Once a step sets this, the method returns at once: the remaining touches and the sweep for
    // vanished fingers are left out for this frame.
    bool frameEnds = false;
    UpdateShake(frameEnds);
    if (frameEnds) return;
    UpdateRechargeDisplay();
    FadeStick();

    // A copy: what the commands below set off never changes this frame's touches.
    const std::vector<Touch> touches = scene().Module<Input>().touches();
    const int count = static_cast<int>(touches.size());
    for (int i = 0; i < count; ++i) {
        const Touch& t = touches[static_cast<size_t>(i)];
        const int f = t.fingerId;
        // The finger id indexes controlTouches, so ids outside the array have to be dropped before
        // any use.
        if (f < 0 || f >= maxTouches) continue;
        switch (t.phase) {
            case TouchPhase::Began:
                TouchBegan(f, t.position, count, frameEnds);
                break;
            case TouchPhase::Moved:
                TouchMoved(i, f, t.position, frameEnds);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A finger that began on a button was never made active, so lifting it must not
                // stop a move that another finger or a key is driving.
                if (controlTouches[static_cast<size_t>(f)].isActive) SwipeEnded();
                ResetTouch(f);
                break;
            case TouchPhase::Stationary:
                break;
        }
        if (frameEnds) return;
    }

    // Fingers the platform no longer lists (focus lost) let go like lifted ones.
    for (int j = 0; j < maxTouches; ++j) {
        ControlTouch& r = controlTouches[static_cast<size_t>(j)];
        if (!r.isActive) continue;
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [j](const Touch& t) { return t.fingerId == j; });
        if (present) continue;
        SwipeEnded();
        r.isActive = false;
    }
}

void Controls::UpdateShake(bool& frameEnds) {
    // Progress runs from 0 to 1 over the shake, and 1 or more means at rest. With an amplitude of
    // 10 pixels, progress 0.125 puts the panel 10 pixels left, 0.375 puts it 10 right, 0.625 left
    // again and 0.875 right again.
    if (selectedSpellShakeProgress >= 1) return;
    selectedSpellShakeProgress += Time::deltaTime() / SHAKE_DURATION;
    RectTransform* panel = nullptr;
    if (CanvasGroup* g = selectedSpellCanvas.get()) panel = &RectTransform::Of(g->sceneObject());
    // The rest position is taken only when none is stored. A shake restarted halfway therefore
    // keeps the first one, instead of taking a swung-out position for rest and letting the panel
    // drift.
    if (panel && std::isinf(selectedSpellShakePosition))
        selectedSpellShakePosition = panel->anchoredPosition.x;
    if (selectedSpellShakeProgress > 1) {
        selectedSpellShakeProgress = 1;
        if (panel && !std::isinf(selectedSpellShakePosition))
            panel->anchoredPosition.x = selectedSpellShakePosition;
        // Forgotten after settling, so the next shake measures from wherever the panel has been
        // placed by then.
        selectedSpellShakePosition = INF;
        frameEnds = true;  // the panel settles; this frame's touches wait
        return;
    }
    // Starts and ends at rest, swinging out to either side twice.
    if (panel)
        panel->anchoredPosition.x =
            selectedSpellShakePosition +
            2 * SHAKE_AMPLITUDE * Triangle(0.5f - 4 * selectedSpellShakeProgress) - SHAKE_AMPLITUDE;
}

void Controls::UpdateRechargeDisplay() {
    if (!isAttacking || !selectedSpell) return;
    // A value of 1 means ready; anything below it fills the picture in part, tints it and shows
    // the feedback label.
    const float c = SpellCooldown(*selectedSpell);
    if (Image* image = selectedSpellImage.get()) {
        image->SetFillAmount(c);
        const float k = c == 1 ? 1.0f : 0.5f;  // tinted red while recharging
        image->color = {1, k, k, 1};
    }
    SetOpacity(selectedSpellFeedbackLabel, c < 1 ? 1.0f : 0.0f);
}

void Controls::FadeStick() {
    Image* ring = moveArea.get();
    if (!ring || ring->color.a <= 0) return;
    // One finger shows the stick; none, or two pinching, let it fade.
    if (controlTouches[0].isActive != controlTouches[1].isActive) return;
    // Real time keeps the fade going while game time is slowed or stopped. From opacity 0.5 at 3
    // per second it takes about a sixth of a second.
    const float alpha =
        std::max(ring->color.a - STICK_FADE_SPEED * Time::unscaledDeltaTime(), 0.0f);
    ring->color.a = alpha;
    if (Image* knob = moveHandle.get()) knob->color.a = alpha;
}

void Controls::TouchBegan(int finger, glm::vec2 position, int touchCount, bool& frameEnds) {
    // The finger stays inactive after this return, so TouchMoved ignores its later movement too.
    if (UI::IsPointerOverUI(scene(), position)) return;  // the button under it has it

    // A positional spell is aimed by tapping an enemy. The first collider on the ray has to belong
    // to an NPC or to a child of one; anything else in front counts as a miss.
    if (isAttacking && selectedSpell && IsPositionalSpell(*selectedSpell)) {
        RaycastHit hit;
        Camera* camera = MainCamera();
        if (camera) {
            Ray ray = camera->ScreenPointToRay(position);
            if (Physics::Raycast(scene(), ray.origin, ray.direction, INF, hit))
                if (Collider* c = hit.collider.get())
                    if (c->sceneObject().GetComponentInParent<NPC>()) {
                        // Here the vector is a point on the ground, world x and z. Swipe instead
                        // passes a drag turned by the camera, so the meaning of the argument
                        // depends on the caller.
                        CastSelectedSpell({hit.point.x, hit.point.z});
                        frameEnds = true;
                        return;
                    }
        }
        ReportPositionalAttackFailed();
    }

    // While a spell is being aimed the stick stays invisible, since the drag gives a direction for
    // the cast and not a move.
    const float touchOpacity = isAttacking ? 0.0f : STICK_OPACITY;
    if (touchCount == 1) SetStickOpacity(touchOpacity);
    ControlTouch& r = controlTouches[static_cast<size_t>(finger)];
    r.isActive = true;
    r.origin = position;
    r.delta = {0, 0};
    r.direction = Direction::Unknown;
    // Zero means that no pinch has a starting size yet. Any new finger clears it, so the next
    // pinch starts from the camera's size at that time.
    originalZoom = 0;
    // The stick stays with the first finger while a second one joins.
    if (!controlTouches[static_cast<size_t>(1 - finger)].isActive || touchCount <= 1)
        PlaceStick(position, position);
}

void Controls::TouchMoved(int index, int finger, glm::vec2 position, bool& frameEnds) {
    ControlTouch& r = controlTouches[static_cast<size_t>(finger)];
    // Skips fingers that began on the interface, were cancelled, or already fired their spell.
    if (!r.isActive) return;
    const int otherFinger = 1 - finger;
    const ControlTouch& other = controlTouches[static_cast<size_t>(otherFinger)];
    if (!other.isActive) SetStickOpacity(isAttacking ? 0.0f : STICK_OPACITY);

    const std::vector<Touch>& touches = scene().Module<Input>().touches();
    const Touch* otherTouch = nullptr;
    for (const Touch& t : touches)
        if (t.fingerId == otherFinger) otherTouch = &t;
    // A pinch needs the other finger both active and still listed this frame, because its current
    // position is read below. If zooming is off, each finger goes on as an ordinary drag.
    if (other.isActive && touches.size() >= 2 && controlsState.canZoom && otherTouch) {
        frameEnds = true;
        if (index == 1) return;  // the first listed finger drives the pinch
        Camera* camera = MainCamera();
        if (!camera) return;
        // The starting size is kept for the whole pinch, because the ratio below compares with the
        // starting points. Applying it to the size already changed would compound the zoom every
        // frame.
        if (originalZoom == 0) originalZoom = camera->orthographicSize;
        // The first finger may have set the player moving before the second joined, so the pinch
        // stops that move.
        SwipeEnded();
        const float apart = glm::length(position - otherTouch->position);
        if (apart <= 0) return;  // both on one pixel: no measure this frame
        // Spreading the fingers zooms in: starting 100 pixels apart and now 200 apart gives half
        // the starting size, and a smaller orthographic size shows less of the world.
        float size = originalZoom * glm::length(r.origin - other.origin) / apart;
        if (size > MaxZoom())
            size = MaxZoom();
        else if (size < MinZoom())
            size = MinZoom();
        camera->orthographicSize = size;
        return;
    }

    // Measured from where the finger went down, not from its last position, so a finger held
    // off-centre keeps its direction.
    const glm::vec2 delta = position - r.origin;
    glm::vec2 knob = delta;
    // Only the drawn knob is limited to the range; the full drag goes on to Swipe. The length test
    // also keeps a zero vector away from normalize.
    if (glm::length(knob) > MOVE_HANDLE_RANGE) knob = glm::normalize(knob) * MOVE_HANDLE_RANGE;
    PlaceStick(r.origin, r.origin + knob);
    const Direction d = DirectionByVector(TurnByCamera(delta, CameraTurn()));
    r.delta = delta;
    r.direction = d;
    // The direction is already turned by the camera but the drag is not: Swipe turns it itself for
    // a cast, and passing a turned one would apply the turn twice.
    Swipe(d, delta);
    if (d != Direction::Unknown && isAttacking) r.isActive = false;  // a spell drag fires once
}

void Controls::ResetTouch(int finger) {
    ControlTouch& r = controlTouches[static_cast<size_t>(finger)];
    r.origin = {-INF, -INF};
    r.delta = {0, 0};
    r.isActive = false;
    r.direction = Direction::Unknown;
}

void Controls::SetStickOpacity(float alpha) {
    Image* ring = moveArea.get();
    if (ring && ring->color.a == alpha) return;
    if (ring) ring->color.a = alpha;
    if (Image* knob = moveHandle.get()) knob->color.a = alpha;
}

void Controls::PlaceStick(glm::vec2 ring, glm::vec2 knob) {
    if (Image* r = moveArea.get()) RectTransform::Of(r->sceneObject()).SetScreenPosition(ring);
    if (Image* k = moveHandle.get()) RectTransform::Of(k->sceneObject()).SetScreenPosition(knob);
}

// ---------------------------------------------------------------- directions and commands

Controls::Direction Controls::DirectionByVector(glm::vec2 v) {
    // A drag exactly at the threshold is still Unknown. Writing the test as a negated "greater
    // than" sends a NaN length the same way.
    if (!(glm::length(v) > swipeSensitivity)) return Direction::Unknown;
    // Equal parts count as vertical: a long enough drag of (30, 30) is Up, not Right.
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? Direction::Right : Direction::Left;
    return v.y > 0 ? Direction::Up : Direction::Down;
}

glm::vec2 Controls::TurnByCamera(glm::vec2 v, float degrees) {
    float c, s;
    // Quarter turns are exact, so a drag just at the threshold stays below it when turned.
    const float quarters = degrees / 90.0f;
    if (quarters == std::round(quarters)) {
        // C++ remainders can be negative, so 4 is added before the second remainder: -90 degrees
        // is -1 quarter and becomes index 3, the same as 270.
        const int q = ((static_cast<int>(std::round(quarters)) % 4) + 4) % 4;
        const float cs[4] = {1, 0, -1, 0};
        const float sn[4] = {0, 1, 0, -1};
        c = cs[q];
        s = sn[q];
    } else {
        const float r = glm::radians(degrees);
        c = std::cos(r);
        s = std::sin(r);
    }
    // Positive degrees turn the vector clockwise: with the camera at 90, an upward drag (0, 10)
    // becomes (10, 0), which DirectionByVector reads as Right if it passes the threshold.
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

float Controls::CameraTurn() const {
    Camera* camera = MainCamera();
    if (!camera) return 0;
    const glm::quat q = camera->sceneObject().rotation();
    // What lies up the screen on the ground: forward and up of a camera tilted between level
    // and straight down both lean that way, so their sum never vanishes.
    const glm::vec3 h = q * glm::vec3(0, 0, 1) + q * glm::vec3(0, 1, 0);
    if (std::fabs(h.x) < 1e-6f && std::fabs(h.z) < 1e-6f) return 0;
    // The arguments are x then z, so a camera looking along +z reads 0 and one looking along +x
    // reads 90, the sense TurnByCamera expects.
    const float degrees = glm::degrees(std::atan2(h.x, h.z));
    // Thousandths of a degree: a level's whole-degree turn reads back exactly.
    return std::round(degrees * 1000.0f) / 1000.0f;
}

void Controls::Swipe(Direction d, glm::vec2 v) {
    // The same gesture either casts or moves, never both. A drag still below the threshold does
    // nothing while aiming.
    if (isAttacking) {
        if (d != Direction::Unknown) CastSelectedSpell(TurnByCamera(v, CameraTurn()));
        return;
    }
    Engine* e = engine.get();
    if (!e) return;
    switch (d) {
        case Direction::Left:
            e->MoveLeft();
            break;
        case Direction::Up:
            e->MoveUp();
            break;
        case Direction::Right:
            e->MoveRight();
            break;
        case Direction::Down:
            e->MoveDown();
            break;
        case Direction::Unknown:
            // The drag is too short to be a direction, so the Engine gets how far it has come:
            // half the threshold gives 0.5. The limit holds the value at 1 at most.
            e->PrepareToMove(std::min(glm::length(v) / swipeSensitivity, 1.0f));
            break;
    }
}

void Controls::SwipeEnded() {
    if (Engine* e = engine.get()) e->StopMove();
}

void Controls::CastSelectedSpell(glm::vec2 vector) {
    if (Engine* e = engine.get()) e->combat.PlayerAttack(selectedSpell.get(), vector);
}

void Controls::ReportPositionalAttackFailed() {
    if (Engine* e = engine.get()) e->combat.PositionalAttackFailed();
}

Camera* Controls::MainCamera() const {
    return Camera::main(scene());
}

// ---------------------------------------------------------------- spell buttons

void Controls::OnSpellPointerDown(Button* button) {
    // Stops the current move first, because from here on drags and direction keys may cast instead
    // of steering.
    SwipeEnded();
    // Every button other than the first two maps to the third slot, so a new spell button would
    // need its own case here.
    const size_t slot = button == spellButton1.get() ? 0 : button == spellButton2.get() ? 1 : 2;
    std::shared_ptr<Spell> spell;
    if (Engine* e = engine.get())
        if (Player* p = e->player.get()) spell = p->spellSlots[slot];

    Show(selectedSpellCanvas, true);
    // Over the held button: the cast shows one button, never a second one beside it.
    if (CanvasGroup* g = selectedSpellCanvas.get()) {
        RectTransform& panel = RectTransform::Of(g->sceneObject());
        panel.pivot = {0.5f, 0.5f};
        panel.SetScreenPosition(RectTransform::Of(button->sceneObject()).screenCenter());
    }
    if (!spell) return;
    SpellConfigModel config;
    // Without a Config instance the default-built model is used for the picture and the name.
    if (Config* c = Config::Instance()) config = c->GetSpellByType(SpellTypeOf(*spell));
    if (Image* background = selectedSpellBackground.get()) background->sprite = config.imagePath;
    if (Image* image = selectedSpellImage.get()) {
        image->sprite = config.imagePath;
        image->fillMethod = FillMethod::RADIAL_360;  // grows clockwise from the top
        image->fillClockwise = true;
    }
    if (Text* label = selectedSpellLabel.get()) label->text = config.name;
    // Only spells that need aiming switch drags over to casting. The shared pointer keeps the
    // chosen spell alive even if the player's slot is changed meanwhile.
    if (IsDirectionalSpell(*spell) || IsPositionalSpell(*spell)) {
        selectedSpell = spell;
        isAttacking = true;
    }
}

void Controls::OnSpellPointerUp(Button* /*button*/) {
    // selectedSpell keeps its value after the release, so code that reads it has to check
    // isAttacking as well. The button is not used, which lets UpdateKeyboard pass one that has
    // become null.
    isAttacking = false;
    Show(selectedSpellCanvas, false);
}

void Controls::ShakeSelectedSpell() {
    scene().Module<Services>().haptics().LightImpact();
    // This only restarts the progress; UpdateShake moves the panel from the next touch update on.
    selectedSpellShakeProgress = 0;
}

void Controls::CancelAllTouches() {
    selectedSpell.reset();
    isAttacking = false;
    // Fingers still on the screen become inactive, so they have to be lifted and put down again
    // before they steer.
    for (int f = 0; f < maxTouches; ++f) {
        SwipeEnded();
        ResetTouch(f);
    }
}

float Controls::FramingScale() const {
    if (const Engine* e = engine.get()) return e->camera.framing.Scale(scene());
    // With no Engine a default framing supplies the scale, so the zoom limits still work.
    return CameraFraming().Scale(scene());
}

float Controls::MinZoom() const {
    // Worked out on each call because the scale is asked for anew each time; a stored limit could
    // fall behind it.
    return MIN_ZOOM * FramingScale();
}

float Controls::MaxZoom() const {
    return MAX_ZOOM * FramingScale();
}

bool Controls::HasActiveTouch() const {
    return controlTouches[0].isActive || controlTouches[1].isActive;
}

// ---------------------------------------------------------------- keyboard and wheel

bool Controls::IsReachable(const Button* button) const {
    if (!button) return false;
    SceneObject& o = button->sceneObject();
    if (!UIRegistry::IsShown(o)) return false;
    EventSystem* events = scene().FindModule<EventSystem>();
    if (!events) return button->IsInteractable();
    // The button must itself be the one found at its own centre. If a panel or another button lies
    // over it there, a key cannot press what a finger could not.
    return events->ButtonAt(RectTransform::Of(o).screenCenter()) == button;
}

bool Controls::IsPlayCovered() {
    const Engine* e = engine.get();
    const GUIController* gui = e ? e->guiController.get() : nullptr;
    if (gui && (gui->IsLevelSelectorShown() || gui->IsEndGameShown() || gui->IsAnyAlertShown()))
        return true;
    // The search runs only while the reference is empty, so once the menu is found later frames
    // use the kept one.
    if (!menu_) menu_ = scene().FindObjectOfType<MenuController>();
    const MenuController* menu = menu_.get();
    return menu && menu->IsOpen();
}

bool Controls::IsPlayFieldReachable() const {
    const Screen& screen = scene().Module<Screen>();
    // The middle of the screen stands for the whole field: interface elements near the edges do
    // not block keys or the wheel, while one over the centre does.
    return !UI::IsPointerOverUI(scene(), {screen.width() * 0.5f, screen.height() * 0.5f});
}

void Controls::DriveByKey(Direction d) {
    DriveByVector(KeyVector(d));
}

void Controls::DriveByVector(glm::vec2 v) {
    // As in TouchMoved, the direction is worked out from the turned vector while Swipe receives
    // the unturned one.
    Swipe(DirectionByVector(TurnByCamera(v, CameraTurn())), v);
}

bool Controls::AcceptsPlayInput() {
    return !IsPlayCovered() && IsPlayFieldReachable();
}

void Controls::UpdateKeyboard() {
    Input& input = scene().Module<Input>();
    Ref<Button>* buttons[] = {&spellButton1, &spellButton2, &spellButton3};
    for (size_t k = 0; k < 3; ++k) {
        // Like a finger on the button: held while the key is, let go when it lifts.
        if (input.GetKeyUp(SPELL_KEYS[k]) && keyHeldButtons_[k]) {
            // The release depends only on the button remembered at the press, not on whether it
            // can be reached now. A panel opened while the key was down therefore cannot leave the
            // spell in aiming mode.
            Button* b = keyHeldButtons_[k].get();
            keyHeldButtons_[k].Reset();
            OnSpellPointerUp(b);
        }
        if (input.GetKeyDown(SPELL_KEYS[k]) && IsReachable(buttons[k]->get())) {
            keyHeldButtons_[k] = buttons[k]->get();
            OnSpellPointerDown(buttons[k]->get());
        }
    }

    bool released = false;
    const int keyCount = static_cast<int>(std::size(DIRECTION_KEYS));
    for (int i = 0; i < keyCount; ++i)
        if (input.GetKeyUp(DIRECTION_KEYS[i].name)) {
            std::erase(heldDirectionKeys_, i);
            released = true;
        }
    // Moves and casts act on the play field only while no panel covers it, as a finger would.
    // Asked only when a key acts: the answer walks the whole UI, a health bar per enemy too.
    std::optional<bool> reachableNow;
    auto reachable = [&] {
        if (!reachableNow) reachableNow = IsPlayFieldReachable();
        return *reachableNow;
    };
    bool pressed = false;
    for (int i = 0; i < keyCount; ++i)
        if (input.GetKeyDown(DIRECTION_KEYS[i].name)) {
            // Removing the index before adding it keeps each key in the list once, with the latest
            // press at the back.
            std::erase(heldDirectionKeys_, i);
            // Remembered even while a panel covers the field, so the key can take over again when
            // another one is released after the panel has gone.
            heldDirectionKeys_.push_back(i);
            if (reachable()) DriveByKey(DIRECTION_KEYS[i].direction);
            pressed = true;
        }
    // A new press in the same frame has already set the direction, so the fallback is skipped.
    // Holding Left and then Up gives the list Left, Up; lifting Up drives left again.
    if (released && !pressed) {
        // Letting one key go goes back to a key still held; letting the last go stops.
        if (!heldDirectionKeys_.empty()) {
            // Swipe would turn this fallback into a cast while a spell is being aimed, so it is
            // held back then: only a fresh key press may fire.
            if (!isAttacking && reachable())
                DriveByKey(DIRECTION_KEYS[heldDirectionKeys_.back()].direction);
        } else if (!HasActiveTouch()) {
            // A finger still dragging keeps the player moving, so the last key stops the move only
            // when no finger is active.
            SwipeEnded();
        }
    }

    if (input.GetKeyDown("Escape")) {
        // Esc opens the menu, and inside it goes back a panel, as its back button would.
        MenuController* menu = scene().FindObjectOfType<MenuController>();
        // An open menu takes the key first. Otherwise IsReachable also rejects a missing menu
        // button, which is why the click below needs no null test.
        if (menu && menu->IsOpen())
            menu->EscapePressed();
        else if (IsReachable(menuButton.get()))
            menuButton->onClick.Invoke();
    }
}

void Controls::UpdateWheel() {
    const float notches = scene().Module<Input>().mouseScrollDelta().y;
    if (notches == 0 || !controlsState.canZoom || !IsPlayFieldReachable()) return;
    Camera* camera = MainCamera();
    if (!camera) return;
    // Scrolling up (away from the user) zooms in, as on maps.
    const float size = camera->orthographicSize * std::pow(WHEEL_ZOOM_STEP, notches);
    // With a size of 10, two notches up give 10 * 0.81 = 8.1 and one notch down gives about 11.1,
    // before the limits. clamp requires the lower limit not to exceed the upper one, so MIN_ZOOM
    // and MAX_ZOOM must keep that order.
    camera->orthographicSize = std::clamp(size, MinZoom(), MaxZoom());
}

}  // namespace pm
