#include "game/Engine.h"

#include <cmath>
#include <limits>

#include "characters/CharacterRegistry.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "config/Config.h"
#include "game/GameSaver.h"
#include "input/Controls.h"
#include "level/LevelSection.h"
#include "level/MapObject.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/PositionConstraint.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Transforms.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "sound/SoundController.h"
#include "spells/DirectionalSpell.h"
#include "spells/SpellBehaviour.h"
#include "spells/SpellFireWall.h"
#include "tutorial/TutorialController.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

constexpr const char* REWARDED_VIDEO = "rewardedVideo";
const PowerUpType ALL_POWER_UPS[] = {PowerUpType::HEAL, PowerUpType::INCREASE_DAMAGE,
                                     PowerUpType::AIM};

AnalyticsData PowerUpAdData() {
    return {{"type", std::string("power_up")}};
}

constexpr float AUTO_AIM_DISTANCE = 20;  // cells
constexpr float SIGHT_HEIGHT = 0.5f;     // the bolts' flight height

// The level's obstacle boxes, and any map object that is not a character (an obstacle),
// hide what lies behind them; the floor, bolts and other characters do not.
bool HidesFoe(const SceneObject& object, const MapObject* mapObject) {
    if (mapObject) return dynamic_cast<const Character*>(mapObject) == nullptr;
    return object.name() == "LevelObstacleCollider";
}

}  // namespace

// ---------------------------------------------------------------- creation and start

void Engine::Awake() {
    guiController = scene().FindObjectOfType<GUIController>();
    if (GUIController* gui = guiController.get()) gui->HideAlert();
    soundController = sceneObject().GetComponent<SoundController>();
    tutorialController = sceneObject().GetComponent<TutorialController>();
    controls = scene().FindObjectOfType<Controls>();
    Time::SetTargetFrameRate(60);
    SceneObject* listener = scene().CreateObject("AudioListener", &sceneObject());
    listener->AddComponent<AudioListener>();
    listener->AddComponent<PositionConstraint>();
    audioListener = listener;
    levels.clear();
    if (GUIController* gui = guiController.get())
        gui->onLevelSelected = [this](int level, int difficulty) {
            OnLevelSelected(level, difficulty);
        };
}

void Engine::SetStartLevel(int levelIndex, int difficulty) {
    hasStartLevel_ = true;
    startLevelIndex_ = levelIndex;
    startLevelDifficulty_ = difficulty;
}

void Engine::Start() {
    ApplyStoredMute();
    bool saved = GameSaver::CanLoad();
    if (saved) LoadGame();
    if (hasStartLevel_) {
        LoadLevelSection(startLevelIndex_, startLevelDifficulty_);
    } else if (saved) {
        if (GUIController* gui = guiController.get()) gui->ShowLevelSelector();
        ShowPowerUpBonusIfNeeded();
    } else {
        LoadLevelSection(0, 0);  // a first run starts in the tutorial
    }
    PreloadLights();
}

void Engine::OnLevelSelected(int levelIndex, int difficulty) {
    GUIController* gui = guiController.get();
    auto thenOffer = [this, levelIndex, difficulty](int) {
        ShowPowerUpAlert(levelIndex, difficulty);
    };
    if (gui && levelIndex == 3 && levels.size() < 3) {
        gui->ShowSelectorAlert("New spell",
                               "The ice spell has a lower damage but it slows down your enemy",
                               {"OK"}, "Textures/Spells/attack_slow", 0, thenOffer);
    } else if (gui && levelIndex == 5 && levels.size() <= 4) {
        gui->ShowSelectorAlert(
            "New spell",
            "Press the area spell icon and an enemy at the same time to attack from the distance",
            {"OK"}, "Textures/Spells/attack_area", 0, thenOffer);
    } else {
        ShowPowerUpAlert(levelIndex, difficulty);
    }
}

// ---------------------------------------------------------------- level loading

void Engine::LoadLevelSection(int levelId, int difficulty) {
    std::vector<LevelConfigModel> configured = Config::Instance()->GetLevelConfigModels();
    if (levelId < 0 || levelId >= static_cast<int>(configured.size())) {
        Log::Error("no level at position " + std::to_string(levelId));
        return;
    }
    loading = true;
    GUIController* gui = guiController.get();
    if (gui) gui->HideLevelSelector();
    if (TutorialController* t = tutorialController.get()) {
        if (levelId != 0)
            t->HideTutorial();
        else
            t->ShowTutorial();
    }
    if (Player* p = player.get()) p->SetEffect(std::nullopt);
    powerUpFinishTime.clear();
    for (SpellBehaviour* spell : sceneObject().GetComponentsInChildren<SpellBehaviour>())
        scene().Destroy(&spell->sceneObject());
    if (spawnRoutine) {
        StopRoutine(spawnRoutine);
        spawnRoutine = {};
    }
    if (LevelSection* old = currentLevelSection.get()) {
        scene().Destroy(&old->sceneObject());
        currentLevelSection.Reset();
    }

    currentDifficulty = difficulty;
    currentLevelIndex_ = levelId;
    currentLevelSectionModel = configured[static_cast<size_t>(levelId)];
    const LevelConfigModel& m = currentLevelSectionModel;
    scene().Module<Services>().analytics().LevelStart(m.id, {{"difficulty", currentDifficulty}});

    angle1 = static_cast<int>(m.camera.x);
    angle2 = static_cast<int>(m.camera.y);
    cameraDistance = m.cameraDistance;
    gridColor = {m.gridColor.r, m.gridColor.g, m.gridColor.b, m.gridColor.a};
    // Set, not added to: the listener faces the camera's turn of this level only.
    if (SceneObject* l = audioListener.get())
        l->localRotation =
            glm::angleAxis(glm::radians(static_cast<float>(angle2)), glm::vec3(0, 1, 0));

    const int ox = static_cast<int>(m.origin.x), oy = static_cast<int>(m.origin.y),
              oz = static_cast<int>(m.origin.z);
    const int sx = static_cast<int>(m.size.x), sy = static_cast<int>(m.size.y);
    std::vector<GridRect> blocked;
    for (const LevelObstaclesConfigModel& o : m.obstacles)
        blocked.push_back({2 * (ox - static_cast<int>(o.origin.x)),
                           2 * (oy - static_cast<int>(o.origin.y)), 2 * static_cast<int>(o.size.x),
                           2 * static_cast<int>(o.size.y)});
    if (SceneObject* floor = flat.get()) {
        floor->SetPosition({(ox - 111 * 0.5f + 1) * 2 - 0.5f, -2.0f * (oz + 1) - 0.01f,
                            (oy - 46 * 0.5f + 1) * 2 - 0.5f});
        floor->localScale = glm::vec3(2.0f);
    }

    SceneObject* levelObject = scene().CreateObject("Level");
    LevelSection* section = levelObject->AddComponent<LevelSection>();
    currentLevelSection = section;
    section->Setup(this);
    levelObject->SetParent(&sceneObject());
    section->Generate({2 * sx, 2 * sy}, gridColor, blocked);
    GeneratePlayer(false, {static_cast<int>(m.start.x), static_cast<int>(m.start.y)});

    // After the level is built: the building drew from the source in whatever state it was.
    Random::InitState(static_cast<uint32_t>(static_cast<uint64_t>(Time::LocalNowTicks())));
    isIntro = true;
    introAnimProgress = 0;
    UpdateControlVisibility();
    UpdateCamera();
    loading = false;
    PlaySound(SoundType::LEVEL_START);
}

void Engine::GeneratePlayer(bool /*randomPosition*/, GridPos startPosition) {
    if (Player* old = player.get()) {
        scene().Destroy(&old->sceneObject());
        player.Reset();
    }
    SceneObject* object = scene().CreateObject("Player", &sceneObject());
    Player* p = object->AddComponent<Player>();
    player = p;
    p->Setup(playerHPSlider.get(), currentDifficulty + 1);
    p->SetOwner(currentLevelSection.get());
    p->MoveTo(startPosition);
}

void Engine::UpdateControlVisibility() {
    const int i = currentLevelSectionModel.id;
    ControlsState s;
    s.type = isIntro ? ControlsStateType::WORLD : ControlsStateType::DUNGEON;
    s.canZoom = s.showHP = s.showPowerUps = s.showAttack1 = s.showMenu = s.showMonsterCount = i > 0;
    s.showAttack2 = i > 2;
    s.showAttack3 = i > 4;
    if (Controls* c = controls.get()) c->SetControlsState(s);
    TutorialController* t = tutorialController.get();
    if (!isIntro && i == 0 && t && t->state == TutorialState::IDLE)
        t->SetState(TutorialState::MOVE_RIGHT);
}

// ---------------------------------------------------------------- frame update and camera

void Engine::Update() {
    if (loading) return;
    UpdateCamera();
}

void Engine::UpdateCamera() {
    Player* p = player.get();
    if (!p) return;
    Camera* camera = Camera::main(scene());
    if (isIntro) {
        introAnimProgress += Time::deltaTime();
        if (camera)
            camera->orthographicSize =
                CAMERA_START_SIZE + (INTRO_ANIM_DURATION - introAnimProgress) * CAMERA_INTRO_SIZE;
        if (introAnimProgress >= INTRO_ANIM_DURATION) {
            isIntro = false;
            UpdateControlVisibility();
            StartWaves();
        }
    }
    if (camera) {
        glm::vec3 target = p->sceneObject().position();
        target.y = 0;
        SceneObject& c = camera->sceneObject();
        c.SetPosition(target + glm::vec3(0, cameraDistance, 0));
        c.SetRotation(glm::quat(1, 0, 0, 0));
        Transforms::RotateAround(c, target, glm::vec3(-1, 0, 0), static_cast<float>(angle1));
        Transforms::RotateAround(c, target, glm::vec3(0, 1, 0), static_cast<float>(angle2));
        Transforms::LookAt(c, target);
    }
    if (LevelSection* s = currentLevelSection.get())
        for (const Ref<NPC>& npc : std::vector<Ref<NPC>>(s->npcs))
            if (NPC* n = npc.get()) n->UpdateSliderPosition();
}

void Engine::StartWaves() {
    LevelSection* s = currentLevelSection.get();
    if (!s) return;
    // Run by the engine, which outlives the level; a level load stops it.
    const LevelConfigModel& m = currentLevelSectionModel;
    spawnRoutine = StartRoutine(s->SpawnEnemies(m.spawnInterval, m.enemies, currentDifficulty + 1));
}

void Engine::PreloadLights() {
    const struct {
        const char* path;
        glm::vec3 at;
    } effects[] = {{"Objects/Spells/Firebolt", {0, 0.5f, 0}},
                   {"Objects/Spells/Firewall", {0, 2, 0}}};
    for (const auto& e : effects) {
        if (!Resources::HasTemplate(e.path)) continue;  // the effects come with the spells
        SceneObject* o = Resources::Instantiate(e.path, scene(), &sceneObject());
        if (!o) continue;
        o->SetPosition(e.at);
        scene().Destroy(o, 0.5f);
    }
}

void Engine::MoveLeft() {
    if (Player* p = player.get()) p->StartMoveToDirection({-1, 0}, false);
    UpdateCamera();
}
void Engine::MoveRight() {
    if (Player* p = player.get()) p->StartMoveToDirection({1, 0}, false);
    UpdateCamera();
}
void Engine::MoveUp() {
    if (Player* p = player.get()) p->StartMoveToDirection({0, 1}, false);
    UpdateCamera();
}
void Engine::MoveDown() {
    if (Player* p = player.get()) p->StartMoveToDirection({0, -1}, false);
    UpdateCamera();
}
void Engine::PrepareToMove(float value) {
    if (Player* p = player.get()) p->PrepareToMove(value);
}
void Engine::StopMove() {
    if (Player* p = player.get()) p->StopMoveToDirection();
}

// ---------------------------------------------------------------- combat

void Engine::PlayerAttack(Spell* spell, glm::vec2 vector) {
    Player* p = player.get();
    if (!p || p->hp <= 0) {
        PlaySound(SoundType::ERROR);
        Pulse();
        return;
    }
    if (dynamic_cast<DirectionalSpell*>(spell) && IsPowerUpActive(PowerUpType::AIM)) {
        if (Character* foe = GetNearestFoe(p, AUTO_AIM_DISTANCE, true)) {
            glm::vec2 d(static_cast<float>(foe->position.x - p->position.x),
                        static_cast<float>(foe->position.y - p->position.y));
            // Aimed, but not perfectly: up to half the spread either way.
            float a = glm::radians((Random::Value() - 0.5f) * PowerUp::AIM_RANDOM_ANGLE);
            vector = {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
        }
    }
    glm::vec2 start(static_cast<float>(p->position.x), static_cast<float>(p->position.y));
    if (!Attack(spell, start, vector, p)) {
        PlaySound(SoundType::ERROR);
        Pulse();
        if (Controls* c = controls.get()) c->ShakeSelectedSpell();
    }
}

void Engine::PositionalAttackFailed() {
    if (GUIController* gui = guiController.get())
        gui->ShowInlineAlert("TAP SPELL & ENEMY\nAT THE SAME TIME", 1);
}

bool Engine::Attack(Spell* spell, glm::vec2 /*start*/, glm::vec2 vector, Character* owner) {
    if (!spell || spell->cooldown != 1) return false;  // still recharging
    if (spell->CanFire(vector)) {
        spell->Fire(vector);
        return true;
    }
    if (owner && owner == player.get() && dynamic_cast<SpellFireWall*>(spell))
        if (GUIController* gui = guiController.get()) gui->ShowInlineAlert("TOO FAR AWAY", 1);
    return false;
}

Character* Engine::GetNearestFoe(Character* character, float maxDistance, bool onlyWhenVisible) {
    if (!character) return nullptr;
    Character* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Character>& ref : scene().Module<CharacterRegistry>().Live()) {
        Character* candidate = ref.get();
        if (candidate->isFriend == character->isFriend || candidate->hp <= 0) continue;
        glm::vec2 d(static_cast<float>(candidate->position.x - character->position.x),
                    static_cast<float>(candidate->position.y - character->position.y));
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Strict: a foe at exactly maxDistance is out, and a tie keeps the earlier one.
        if (!(distance < maxDistance && distance < bestDistance)) continue;
        if (onlyWhenVisible && !IsVisible(*character, *candidate, d, maxDistance)) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

bool Engine::IsVisible(const Character& from, const Character& target, glm::vec2 d,
                       float maxDistance) {
    glm::vec3 origin(static_cast<float>(from.position.x), SIGHT_HEIGHT,
                     static_cast<float>(from.position.y));
    for (const RaycastHit& hit :
         Physics::RaycastAll(scene(), origin, glm::vec3(d.x, 0, d.y), maxDistance)) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        SceneObject& object = collider->sceneObject();
        const MapObject* mapObject = object.GetComponentInParent<MapObject>();
        if (mapObject == &target) return true;
        if (HidesFoe(object, mapObject)) return false;
    }
    return true;  // neither met: nothing stands in the way
}

Character* Engine::GetCharacterAtPosition(GridPos position) const {
    LevelSection* s = currentLevelSection.get();
    return s ? s->GetCharacterAtPosition(position) : nullptr;
}

std::vector<Character*> Engine::GetCharactersInRange(GridPos position, int range) const {
    LevelSection* s = currentLevelSection.get();
    return s ? s->GetCharactersInRange(position, range) : std::vector<Character*>{};
}

bool Engine::CanCastAreaSpellAt(GridPos position) const {
    LevelSection* s = currentLevelSection.get();
    return s && s->CanCastAreaSpellAt(position);
}

void Engine::CastAreaSpellAt(AreaSpellBehaviour* areaSpellBehaviour, GridPos position) {
    if (LevelSection* s = currentLevelSection.get())
        s->CastAreaSpellAt(areaSpellBehaviour, position);
}

bool Engine::IsActiveAreaSpellAt(GridPos position, bool isFriend) const {
    LevelSection* s = currentLevelSection.get();
    return s && s->IsActiveAreaSpellAt(position, isFriend);
}

NPC* Engine::AddNPC(NPCType type, bool isFriend, GridPos position, int level,
                    std::optional<glm::vec4> tintColor) {
    LevelSection* s = currentLevelSection.get();
    return s ? s->AddNPC(type, isFriend, position, level, tintColor, true) : nullptr;
}

// ---------------------------------------------------------------- power-ups

void Engine::AddPowerUp(PowerUpType type) {
    bool found = false;
    for (PowerUp& p : powerUps)
        if (p.type == type) {
            p.count += 1;
            found = true;
        }
    if (!found) powerUps.emplace_back(type, 1);
}

void Engine::RemovePowerUp(PowerUpType type) {
    for (PowerUp& p : powerUps)
        if (p.type == type) p.count -= 1;
}

bool Engine::IsPowerUpActive(PowerUpType type) const {
    auto it = powerUpFinishTime.find(type);
    return it != powerUpFinishTime.end() && it->second >= Time::time();
}

float Engine::PowerUpCooldown(PowerUpType type) const {
    auto it = powerUpFinishTime.find(type);
    if (it == powerUpFinishTime.end()) return 1;
    float r = std::max(it->second - Time::time(), 0.0f);
    return (PowerUp::EFFECT_DURATION - r) / PowerUp::EFFECT_DURATION;
}

void Engine::ConsumePowerUp(PowerUpType type) {
    Player* p = player.get();
    const PowerUp* entry = nullptr;
    for (const PowerUp& u : powerUps)
        if (u.type == type) {
            entry = &u;
            break;
        }
    if (!p || p->hp <= 0 || IsPowerUpActive(type) || !entry || entry->count <= 0) {
        Pulse();
        PlaySound(SoundType::ERROR);
        return;
    }
    RemovePowerUp(type);
    PlaySound(SoundType::POWER_UP);
    Pulse();
    if (LevelSection* s = currentLevelSection.get()) s->numberOfPowerUps += 1;
    if (GUIController* gui = guiController.get()) gui->UpdateQuickSlots(p);
    if (type == PowerUpType::HEAL) {
        p->ChangeHP(PowerUp::HEAL_INCREASE, DamageType::NONE);
        if (SceneObject* fx = Resources::Instantiate("Objects/Effects/Potion Usage", scene(),
                                                     &p->sceneObject())) {
            fx->localPosition = glm::vec3(0.0f);
            scene().Destroy(fx, 2.0f);
        }
    } else {
        powerUpFinishTime[type] = Time::time() + PowerUp::EFFECT_DURATION;
    }
    if (currentLevelSectionModel.id >= 1) SaveGame();
}

const char* Engine::PowerUpPictureName(PowerUpType type) {
    switch (type) {
        case PowerUpType::HEAL:
            return "heal";
        case PowerUpType::INCREASE_DAMAGE:
            return "damage";
        case PowerUpType::AIM:
            return "aim";
    }
    return "heal";
}

const char* Engine::PowerUpTextName(PowerUpType type) {
    switch (type) {
        case PowerUpType::HEAL:
            return "a Heal";
        case PowerUpType::INCREASE_DAMAGE:
            return "a Damage";
        case PowerUpType::AIM:
            return "an Auto-aim";
    }
    return "a Heal";
}

void Engine::ShowPowerUpAlert(int levelIndex, int difficulty) {
    currentDifficulty = difficulty;
    selectedLevel = levelIndex;
    Services& services = scene().Module<Services>();
    services.analytics().AdOffer(REWARDED_VIDEO, PowerUpAdData());
    GUIController* gui = guiController.get();
    if (!gui) return;
    gui->ShowPowerUpAlert([this](int i) {
        if (i != 0) {
            LoadLevelSection(selectedLevel, currentDifficulty);
            return;
        }
        Services& s = scene().Module<Services>();
        if (!s.rewardedVideo().IsReady(REWARDED_VIDEO)) return;
        s.analytics().AdStart(REWARDED_VIDEO, PowerUpAdData());
        s.rewardedVideo().Show(REWARDED_VIDEO, [this](AdResult r) { HandlePowerUpShowResult(r); });
    });
}

void Engine::HandlePowerUpShowResult(AdResult result) {
    Services& s = scene().Module<Services>();
    if (result != AdResult::FINISHED) {
        LoadLevelSection(selectedLevel, currentDifficulty);
        s.analytics().AdSkip(REWARDED_VIDEO, PowerUpAdData());
        return;
    }
    s.analytics().AdComplete(REWARDED_VIDEO, PowerUpAdData());
    PowerUpType t = ALL_POWER_UPS[Random::Range(0, 3)];
    if (GUIController* gui = guiController.get())
        gui->ShowSelectorAlert(
            "Power-up Bonus", std::string("You got ") + PowerUpTextName(t) + " power-up.", {"OK"},
            std::string("Textures/Powerups/") + PowerUpPictureName(t), 0, [this, t](int) {
                AddPowerUp(t);
                SaveGame();
                LoadLevelSection(selectedLevel, currentDifficulty);
            });
}

void Engine::ShowPowerUpBonusIfNeeded() {
    int64_t now = Time::LocalNowTicks() / Time::TICKS_PER_SECOND;
    if (now - lastPowerUpBonusTime < BONUS_POWER_UP_INTERVAL) return;
    lastPowerUpBonusTime = now;
    PowerUpType t = ALL_POWER_UPS[Random::Range(0, 3)];
    scene().Module<Services>().analytics().CustomEvent(
        "daily_bonus", {{"type", std::string(PowerUpPictureName(t))}});
    if (GUIController* gui = guiController.get())
        gui->ShowSelectorAlert("Power-up Bonus",
                               std::string("Thank you for playing with Pebblemoor! Here's ") +
                                   PowerUpTextName(t) + " power-up for free:",
                               {"OK"}, std::string("Textures/Powerups/") + PowerUpPictureName(t), 0,
                               [this, t](int) {
                                   AddPowerUp(t);
                                   SaveGame();
                               });
}

// ---------------------------------------------------------------- progress and save file

std::optional<Level> Engine::GetLevel(int id, int difficulty) const {
    for (const Level& l : levels)
        if (l.id == id && l.difficulty == difficulty) return l;
    return std::nullopt;
}

void Engine::SetLevel(int id, int difficulty, int stars, int score) {
    Level record(id, difficulty, stars, score);
    bool worseInBoth = false;
    if (std::optional<Level> old = GetLevel(id, difficulty)) {
        worseInBoth = old->stars > stars && old->score > score;
        if (old->stars > record.stars) record.stars = old->stars;
        if (old->score > record.score) record.score = old->score;
        std::erase_if(levels,
                      [&](const Level& l) { return l.id == id && l.difficulty == difficulty; });
    }
    levels.push_back(record);
    if (!worseInBoth) SaveGame();
}

void Engine::SaveGame() {
    SavedGameState state;
    for (const Level& l : levels) state.levelStates.push_back(l.GetState());
    for (const PowerUp& p : powerUps) state.powerUps.push_back(p.GetState());
    state.lastPowerUpBonusTime = lastPowerUpBonusTime;
    GameSaver::Save(state);
}

void Engine::LoadGame() {
    if (!GameSaver::CanLoad()) return;
    SavedGameState state = GameSaver::Load();
    levels.clear();
    for (const SavedLevelState& l : state.levelStates) levels.emplace_back(l);
    ResetPowerUps();
    for (const SavedPowerUpState& s : state.powerUps) {
        if (std::optional<PowerUp> p = PowerUp::FromState(s))
            powerUps.push_back(*p);
        else
            Log::Warning("save file: skipped a power-up of unknown type \"" + s.type + "\"");
    }
    lastPowerUpBonusTime = state.lastPowerUpBonusTime;
}

void Engine::ResetProgress() {
    levels.clear();
    powerUps.clear();
    GameSaver::Delete();
    LoadLevelSection(0, 0);
}

// ---------------------------------------------------------------- sound

void Engine::ApplyStoredMute() {
    Audio& audio = scene().Module<Audio>();
    audio.SetMasterVolume(1);
    SettingsStore prefs{DataFolder::Default()};
    if (prefs.HasKey(PREFS_MUTED_KEY))
        audio.SetMasterVolume(prefs.GetInt(PREFS_MUTED_KEY) == 1 ? 0 : 1);
    UpdateSoundMenuButton();
}

void Engine::UpdateSoundMenuButton() {
    bool muted = scene().Module<Audio>().masterVolume() == 0;
    SettingsStore prefs{DataFolder::Default()};
    prefs.SetInt(PREFS_MUTED_KEY, muted ? 1 : 0);
    if (MenuController* menu = scene().FindObjectOfType<MenuController>())
        if (Text* label = menu->soundMenuButtonText.get())
            label->text = std::string("Sound ") + (muted ? "ON" : "OFF");
}

void Engine::SoundMenuButtonTapped() {
    Audio& audio = scene().Module<Audio>();
    audio.SetMasterVolume(audio.masterVolume() == 0 ? 1 : 0);
    UpdateSoundMenuButton();
}

void Engine::PlaySound(SoundType type) {
    if (SoundController* s = soundController.get()) s->PlaySound(type);
}

void Engine::Pulse() {
    scene().Module<Services>().haptics().LightImpact();
}

// ---------------------------------------------------------------- counter

void Engine::UpdateMonsterCount() {
    LevelSection* s = currentLevelSection.get();
    if (!s) return;
    if (Text* t = monsterCount.get())
        t->text = std::to_string(s->numberOfEnemiesKilled) + "/" +
                  std::to_string(s->numberOfEnemies) + " MONSTERS";
}

}  // namespace pm
