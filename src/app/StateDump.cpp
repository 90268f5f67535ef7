/*
 * Turns the running scene into one indented JSON text with a trailing newline. DumpState finds the
 * engine, the GUI and the other live objects, then hands them to small helpers that each build one
 * section of the document. Nothing is cached between calls, so the text shows the objects as they
 * stand at that moment. An object that may be absent does not stop the dump: its section turns
 * into null, an empty list or plain defaults, and the top-level keys stay the same. The ordered
 * JSON type keeps keys as inserted, so the order of the statements is the order in the text.
 */
#include "app/StateDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "config/GameTypes.h"
#include "game/Engine.h"
#include "game/GameSettings.h"
#include "level/LevelSection.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "spells/AreaSpellBehaviour.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "tutorial/TutorialController.h"
#include "ui/GUIController.h"
#include "ui/HitFeedback.h"
#include "ui/LevelSelectorButton.h"
#include "ui/MenuController.h"
#include "ui/OffscreenArrows.h"
#include "ui/RewardedVideoOverlay.h"

namespace pm {
namespace {

using ojson = nlohmann::ordered_json;

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the listed phases. Leaving out a default case lets a
    // compiler that checks enum switches point at a phase added later.
    return "";
}

// The grid's y is the world's z: Character stands a body at (x, 0, y), so [3, 5] means world x 3,
// z 5.
ojson Cell(GridPos p) {
    return ojson::array({p.x, p.y});
}

// The tutorial's marker: its cell, its alpha and where it shows (top-left pixels).
ojson MarkerJson(const Engine& e, const LevelSection& s) {
    const SceneObject* m = s.marker.get();
    if (!m) return nullptr;
    const glm::vec3 at = m->position();
    // Stays 1 when the marker has no renderer or its first material is missing; further materials
    // are not looked at.
    float alpha = 1;
    if (const MeshRenderer* r = m->GetComponent<MeshRenderer>())
        if (!r->materials.empty() && r->materials[0]) alpha = r->materials[0]->color.a;
    // Without a main camera the marker keeps its cell and alpha, and this alone stays null.
    ojson screen = nullptr;
    if (const Camera* camera = Camera::main(e.scene())) {
        const glm::vec3 p = camera->WorldToScreenPoint(at);
        // The camera's y grows upwards while the dump counts from the top: on a screen 800 high, a
        // point at y 200 is written as 600.
        const float height = static_cast<float>(e.scene().Module<Screen>().height());
        screen = ojson::array({p.x, height - p.y});
    }
    // Rounded before the cast, which would cut the fraction off: 2.9999 must give cell 3, not 2.
    // The JSON library reads a brace list made up of pairs that start with a string as an object,
    // and other lists as arrays, so a stray plain value among these pairs would change the shape
    // of the result.
    return {{"cell", ojson::array({static_cast<int>(std::lround(at.x)),
                                   static_cast<int>(std::lround(at.z))})},
            {"alpha", alpha},
            {"screen", screen}};
}

ojson LevelJson(const Engine& e) {
    const LevelSection* s = e.currentLevelSection.get();
    // The area is needed as well as the section, since width and height are read from it.
    if (!s || !s->area) return nullptr;
    // The id comes from the model the engine holds, while the size, counts and times below come
    // from the live section.
    const LevelConfigModel& m = e.currentLevelSectionModel;
    return {{"index", e.currentLevelIndex()},
            {"id", m.id},
            {"difficulty", e.currentDifficulty},
            {"width", s->area->width},
            {"height", s->area->height},
            {"numberOfEnemies", s->numberOfEnemies},
            {"numberOfEnemiesKilled", s->numberOfEnemiesKilled},
            {"numberOfPowerUps", s->numberOfPowerUps},
            {"numberOfContinues", s->numberOfContinues},
            {"startTime", s->startTime},
            {"finishTime", s->finishTime},
            {"cameraAngle", ojson::array({e.camera.angle1, e.camera.angle2})},
            {"isIntro", e.camera.isIntro},
            {"marker", MarkerJson(e, *s)}};
}

ojson PlayerJson(const Engine& e) {
    const Player* p = e.player.get();
    if (!p) return nullptr;
    ojson cooldowns = ojson::array();
    // An empty slot is written as 0 rather than skipped, so that an entry's index stays its slot's
    // index. A 0 therefore does not tell an empty slot from a spell whose cooldown is 0.
    for (const auto& spell : p->spellSlots) cooldowns.push_back(spell ? spell->cooldown : 0.0f);
    // During a jump the cell is already the target: the move sets position when the jump starts
    // and the body catches up over later frames. Jumping from [2, 4] to [3, 4], the dump shows [3,
    // 4] with isMoving true.
    return {{"cell", Cell(p->position)},   {"hp", p->hp},
            {"maxHp", p->maxHp},           {"isMoving", p->isMoving()},
            {"spellCooldowns", cooldowns}, {"firedSpells", p->numberOfFiredSpells()}};
}

ojson NpcsJson(const Engine& e) {
    ojson list = ojson::array();
    const LevelSection* s = e.currentLevelSection.get();
    // No section gives an empty list, not null, the same as DumpState writes when there is no
    // engine.
    if (!s) return list;
    for (const Ref<NPC>& ref : s->npcs) {
        const NPC* n = ref.get();
        if (!n) continue;
        list.push_back({{"type", std::string(ToString(n->type()))},
                        {"cell", Cell(n->position)},
                        {"hp", n->hp},
                        {"maxHp", n->maxHp},
                        {"isFriend", n->isFriend},
                        {"active", n->active()}});
    }
    return list;
}

ojson ProgressJson(const Engine* e) {
    ojson levels = ojson::array();
    ojson powerUps = ojson::array();
    // With no engine both lists stay empty and the bonus time is 0, so a reader finds the same
    // three keys either way.
    if (e) {
        for (const Level& l : e->progress.levels)
            levels.push_back({{"id", l.id},
                              {"difficulty", l.difficulty},
                              {"stars", l.stars},
                              {"score", l.score}});
        for (const PowerUp& p : e->inventory.powerUps)
            powerUps.push_back({{"type", std::string(ToString(p.type))}, {"count", p.count}});
    }
    return {{"levels", levels},
            {"powerUps", powerUps},
            {"lastPowerUpBonusTime", e ? e->inventory.lastPowerUpBonusTime : 0}};
}

ojson SelectorJson(const GUIController* gui) {
    ojson levelButtons = ojson::array();
    ojson difficultyButtons = ojson::array();
    if (gui) {
        if (const SceneObject* grid = gui->levelSelectorButtonsCanvas.get())
            for (size_t k = 0; k < grid->childCount(); ++k) {
                const auto* b = grid->child(k)->GetComponent<LevelSelectorButton>();
                // Children without this component are passed over, so an entry's index counts
                // level buttons, not the grid's children.
                if (!b) continue;
                const Text* score = b->scoreText.get();
                levelButtons.push_back({{"enabled", b->enabled()},
                                        {"showStars", b->showStars()},
                                        {"stars", b->stars()},
                                        {"scoreText", score ? score->text : ""}});
            }
        if (const SceneObject* row = gui->levelSelectorDifficultyButtonsCanvas.get())
            for (size_t i = 0; i < row->childCount(); ++i) {
                const Button* b = row->child(i)->GetComponent<Button>();
                // Unlike the level buttons, a child without a Button still gets an entry, as not
                // enabled, which keeps the index equal to the child's place in the row.
                difficultyButtons.push_back({{"enabled", b && b->interactable}});
            }
    }
    return {{"difficulty", gui ? gui->selectedDifficultyValue() : 0},
            {"levelButtons", levelButtons},
            {"difficultyButtons", difficultyButtons}};
}

// Null while the results panel is hidden.
ojson ResultsJson(const GUIController* gui) {
    if (!gui || !gui->IsEndGameShown()) return nullptr;
    const GUIController::EndGameFigures f = gui->endGameFigures();
    return {{"stars", f.stars},
            {"totalScore", f.totalScore},
            {"bestScore", f.bestScore},
            {"timeScore", f.timeScore},
            {"accuracyPercentage", f.accuracyPercentage},
            {"powerUpsPercentage", f.powerUpsPercentage},
            {"continuesPercentage", f.continuesPercentage},
            {"progress", f.progress}};
}

// The open panels by their field names, bottom first.
ojson MenuJson(const MenuController* menu) {
    ojson panels = ojson::array();
    // A scene without a menu reads as a closed one, so "open" can be tested without a null check.
    if (!menu) return {{"open", false}, {"panels", panels}};
    for (const Ref<CanvasGroup>& ref : menu->panels()) {
        const CanvasGroup* panel = ref.get();
        if (!panel) continue;
        // Panels are told apart by address, not by object name, so renaming a scene object leaves
        // these three names alone. The panel is not null here, so an unset field cannot match it.
        // Any other panel falls back to its object's name.
        if (panel == menu->mainPanel.get())
            panels.push_back("mainPanel");
        else if (panel == menu->howToPlayPanel.get())
            panels.push_back("howToPlayPanel");
        else if (panel == menu->settingsPanel.get())
            panels.push_back("settingsPanel");
        else
            panels.push_back(panel->sceneObject().name());
    }
    return {{"open", menu->IsOpen()}, {"panels", panels}};
}

// The number the continue countdown shows, while it runs.
ojson ContinueCountdownJson(const Engine* e) {
    if (!e || !e->levelEnd.showContinue) return nullptr;
    return e->levelEnd.lastContinueValue;
}

// The rewarded video on screen: its placement and the whole seconds its countdown shows.
ojson RewardedVideoJson(Scene& scene) {
    RewardedVideo& service = scene.Module<Services>().rewardedVideo();
    if (!service.IsShowing()) return nullptr;
    auto* local = dynamic_cast<LocalRewardedVideo*>(&service);
    // Placement and countdown are read from the local implementation. With another service the
    // object is still written, its two values null, so a video on screen stays distinct from none,
    // which is a plain null.
    if (!local) return {{"placement", nullptr}, {"secondsLeft", nullptr}};
    // Goes through the overlay's own conversion instead of rounding here, so the two cannot drift
    // apart.
    return {{"placement", local->placement()},
            {"secondsLeft", RewardedVideoOverlay::ShownSeconds(local->secondsLeft())}};
}

// The main camera's zoom (pinch and wheel change its size) and where it stands.
ojson CameraJson(Scene& scene) {
    Camera* camera = Camera::main(scene);
    if (!camera) return nullptr;
    glm::vec3 p = camera->sceneObject().position();
    return {{"orthographicSize", camera->orthographicSize}, {"position", {p.x, p.y, p.z}}};
}

// What the hit feedback shows: the numbers in the air (text, kind, opacity, top-left pixels),
// the flashes running, the shake and the red edge.
ojson FeedbackJson(const Engine* e) {
    const HitFeedback* f = e ? e->hitFeedback.get() : nullptr;
    if (!f) return nullptr;
    ojson numbers = ojson::array();
    for (const DamageNumbers::Entry& n : f->numbers().entries()) {
        const Text* label = n.label.get();
        // Entries not in use are passed over, as are those whose label is gone, because the text,
        // opacity, size and place are all read from the label.
        if (!n.live || !label) continue;
        const glm::vec2 c = RectTransform::Of(label->sceneObject()).screenCenter();
        const float height = static_cast<float>(e->scene().Module<Screen>().height());
        numbers.push_back({{"text", label->text},
                           {"kind", ToString(n.kind)},
                           {"alpha", label->color.a},
                           {"fontSize", label->fontSize},
                           {"screen", {c.x, height - c.y}}});
    }
    const glm::vec2 shift = f->viewShift();
    return {{"numbers", numbers},
            {"flashes", f->activeFlashes()},
            {"shakeTimeLeft", f->shakeTimeLeft()},
            {"viewShift", {shift.x, shift.y}},
            {"vignetteAlpha", f->vignetteAlpha()},
            {"lowHealthPulse", f->lowHealthPulse()}};
}

// The arrows for enemies out of view: the enemy's index in "npcs" and where its arrow sits
// (screen pixels from the top-left, as a screenshot's).
ojson OffscreenJson(Scene& scene) {
    ojson list = ojson::array();
    const OffscreenArrows* arrows = scene.FindObjectOfType<OffscreenArrows>();
    // Asked for as a pointer and checked, so a scene without a Screen gives an empty list; the
    // height is needed to turn the arrows' y round.
    const Screen* screen = scene.FindModule<Screen>();
    if (!arrows || !screen) return list;
    const float height = static_cast<float>(screen->height());
    // Only the edge's y is turned to count from the top; the angle is written as the arrow holds
    // it.
    for (const OffscreenArrows::Arrow& a : arrows->shown())
        list.push_back({{"npc", a.npc},
                        {"edge", {a.position.x, height - a.position.y}},
                        {"angle", a.angle},
                        {"alpha", a.alpha}});
    return list;
}

}  // namespace

std::string DumpState(Scene& scene, int framesRun) {
    // May be null; the sections built from it below each handle that.
    Engine* engine = scene.FindObjectOfType<Engine>();
    ojson doc;
    doc["frame"] = framesRun;
    doc["time"] = Time::time();
    doc["unscaledTime"] = Time::unscaledTime();
    doc["timeScale"] = Time::timeScale();
    // Naming the JSON type on the null side gives both branches of the conditional one type.
    doc["level"] = engine ? LevelJson(*engine) : ojson(nullptr);
    doc["player"] = engine ? PlayerJson(*engine) : ojson(nullptr);
    doc["npcs"] = engine ? NpcsJson(*engine) : ojson::array();
    // The conditional picks which counter to raise. Whatever is not an area spell counts as a
    // bolt, so two area spells and one other give burningCells 2 and bolts 1; a new kind of
    // SpellBehaviour would land in bolts.
    int bolts = 0, burning = 0;
    for (SpellBehaviour* b : scene.FindObjectsOfType<SpellBehaviour>())
        (dynamic_cast<AreaSpellBehaviour*>(b) ? burning : bolts) += 1;
    doc["spells"] = {{"bolts", bolts}, {"burningCells", burning}};
    doc["progress"] = ProgressJson(engine);
    doc["ui"] = scene.Module<UIRegistry>().SnapshotJson();
    // A scene without a tutorial reports the idle state, so the field holds a state name and not
    // null.
    TutorialController* tutorial = scene.FindObjectOfType<TutorialController>();
    doc["tutorial"] = {
        {"state", TutorialStateName(tutorial ? tutorial->state : TutorialState::IDLE)}};
    // Derived from the volume, with no flag of its own: exactly 0 is muted, 0.01 is not.
    doc["muted"] = scene.Module<Audio>().masterVolume() == 0;
    GUIController* gui = scene.FindObjectOfType<GUIController>();
    doc["selector"] = SelectorJson(gui);
    doc["results"] = ResultsJson(gui);
    doc["vibration"] = scene.Module<Services>().hapticsEnabled();
    doc["menu"] = MenuJson(scene.FindObjectOfType<MenuController>());
    const GameSettings& settings = scene.Module<GameSettings>();
    doc["settings"] = {{"leftHanded", settings.leftHanded()},
                       {"reducedMotion", settings.reducedMotion()},
                       {"uiScale", settings.uiScale()}};
    // Touches as the game saw them in the last frame; tools replaying scripts read these.
    ojson touches = ojson::array();
    // Positions are written as Input holds them, without the turn to top-left pixels that the
    // marker, damage numbers and arrows get.
    for (const Touch& t : scene.Module<Input>().touches())
        touches.push_back({{"finger", t.fingerId},
                           {"phase", TouchPhaseName(t.phase)},
                           {"position", {t.position.x, t.position.y}}});
    doc["input"] = {{"touches", touches}};
    doc["continueCountdown"] = ContinueCountdownJson(engine);
    doc["rewardedVideo"] = RewardedVideoJson(scene);
    doc["camera"] = CameraJson(scene);
    doc["feedback"] = FeedbackJson(engine);
    doc["offscreen"] = OffscreenJson(scene);
    // Floats are widened to double when stored, so a 0.3f prints as 0.30000001192092896; compare
    // such fields with a tolerance or against another dump. The library writes a number that is
    // not finite as null, and throws on a string that is not valid UTF-8.
    return doc.dump(2) + "\n";
}

}  // namespace pm
