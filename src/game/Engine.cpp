/*
 * Runs the game from start to level change: it finds its collaborators, restores saved progress,
 * builds and clears levels, and forwards movement, sound and menu actions. LoadLevelSection is the
 * centre, replacing the old level and player and starting the camera's intro; Update then advances
 * that intro and, when it ends, shows the play controls and starts the enemy waves. The level,
 * player and spawn routine are shared state that ClearLevel must drop before new ones are made.
 * Most references are tested for null at each use, as the objects behind them may be absent.
 */
#include "game/Engine.h"

#include <optional>

#include "characters/CharacterRegistry.h"
#include "characters/Player.h"
#include "config/Config.h"
#include "game/GameAnalytics.h"
#include "game/GameTexts.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/TextureIds.h"
#include "input/Controls.h"
#include "level/Landscape.h"
#include "level/LevelLayout.h"
#include "level/LevelSection.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/PositionConstraint.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "sound/MuteSetting.h"
#include "sound/SoundController.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "spells/SpellFactory.h"
#include "spells/SpellFireBolt.h"
#include "spells/SpellFreezingBolt.h"
#include "tutorial/TutorialController.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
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
    progress.levels.clear();
    // The handler captures this engine, so the GUI must not call it after the engine is gone.
    if (GUIController* gui = guiController.get())
        gui->onLevelSelected = [this](int level, int difficulty) {
            OnLevelSelected(level, difficulty);
        };
}

// Merely remembered here; Start reads it once, so it has to be set before Start runs to have an
// effect.
void Engine::SetStartLevel(int levelIndex, int difficulty) {
    hasStartLevel_ = true;
    startLevelIndex_ = levelIndex;
    startLevelDifficulty_ = difficulty;
}

void Engine::Start() {
    ApplyStoredMute();
    bool saved = ProgressStore::HasSave();
    // The save is read even when a start level is set, so progress and inventory are in place
    // before any level loads. The outcome is noted now and told by the last line of Start.
    if (saved) notices_.NoteSaveOutcome(progress.Load(inventory));
    if (hasStartLevel_) {
        LoadLevelSection(startLevelIndex_, startLevelDifficulty_);
    } else if (saved) {
        if (GUIController* gui = guiController.get()) gui->ShowLevelSelector();
        inventory.ShowPowerUpBonusIfNeeded();
    } else {
        LoadLevelSection(0, 0);  // a first run starts in the tutorial
    }
    PreloadLights();
    SpellFactory::PreloadResources();
    // Comes last so that the save's outcome is known and an alert raised above, such as the bonus,
    // is already up; the line about the files then waits for it to close.
    notices_.Show(guiController.get());
}

void Engine::SaveGame() {
    // Save returns a reason when it fails and nothing when it succeeds, hence the notice inside
    // the condition.
    if (std::optional<std::string> failed = progress.Save(inventory))
        notices_.SaveFailed(guiController.get(), *failed);
}

void Engine::OnLevelSelected(int levelIndex, int difficulty) {
    GUIController* gui = guiController.get();
    // Captures by value, so it stays valid if the alert calls it after this function has returned.
    // The unnamed int is the alert's argument, which does not matter here.
    auto thenOffer = [this, levelIndex, difficulty](int) {
        inventory.ShowPowerUpAlert(levelIndex, difficulty);
    };
    // The new spell is announced while few levels are recorded: picking level 3 with 2 entries
    // shows the ice alert first, with 3 entries it goes straight to the power-up offer. Level 5
    // works the same way with a limit of 4 entries.
    if (gui && levelIndex == 3 && progress.levels.size() < 3) {
        gui->ShowSelectorAlert(GameTexts::NEW_SPELL_TITLE, GameTexts::NEW_SPELL_ICE,
                               {GameTexts::OK}, TextureIds::ATTACK_SLOW, 0, thenOffer);
    } else if (gui && levelIndex == 5 && progress.levels.size() <= 4) {
        gui->ShowSelectorAlert(GameTexts::NEW_SPELL_TITLE, GameTexts::NEW_SPELL_AREA,
                               {GameTexts::OK}, TextureIds::ATTACK_AREA, 0, thenOffer);
    } else {
        inventory.ShowPowerUpAlert(levelIndex, difficulty);
    }
}

// ---------------------------------------------------------------- level loading

void Engine::LoadLevelSection(int levelId, int difficulty) {
    std::vector<LevelConfigModel> configured = Config::Instance()->GetLevelConfigModels();
    // Rejected before anything is touched, so a bad position leaves the running level as it was.
    // With 6 levels, 0 to 5 pass.
    if (levelId < 0 || levelId >= static_cast<int>(configured.size())) {
        Log::Error("no level at position " + std::to_string(levelId));
        return;
    }
    // While this is set Update goes no further than the pending notices, so camera, waves and
    // countdown never see a half-built level.
    loading = true;
    ShowScreensForLevel(levelId);
    // Effects and power-ups are cleared while the old player still exists; ClearLevel removes it
    // just below.
    if (Player* p = player.get()) p->SetEffect(std::nullopt);
    inventory.ResetPowerUps();
    ClearLevel();

    // Set before the player is made, since GeneratePlayer derives its level from the difficulty.
    currentDifficulty = difficulty;
    currentLevelIndex_ = levelId;
    // Copied into a member because the controls and StartWaves read it long after the local list
    // is gone; the reference below points to the member.
    currentLevelSectionModel = configured[static_cast<size_t>(levelId)];
    const LevelConfigModel& m = currentLevelSectionModel;
    GameAnalytics::Of(scene()).LevelStart(m.id, levelEnd.GetAnalyticsData());
    camera.TakeLevelView(m);
    const glm::vec4 gridColor{m.gridColor.r, m.gridColor.g, m.gridColor.b, m.gridColor.a};
    const LevelLayout layout = LevelLayout::From(m);
    if (SceneObject* floor = flat.get()) {
        floor->SetPosition(layout.floorPosition);
        floor->localScale = glm::vec3(LevelLayout::FLOOR_SCALE);
        // Its own seed, the level's id: the same land every time, and no draw from Random.
        if (Landscape* land = floor->GetComponent<Landscape>())
            land->Build(layout.gridSize.x, layout.gridSize.y, gridColor,
                        static_cast<uint32_t>(m.id));
    }

    SceneObject* levelObject = scene().CreateObject("Level");
    LevelSection* section = levelObject->AddComponent<LevelSection>();
    // Must be set before GeneratePlayer, which hands the current section to the player as its
    // owner.
    currentLevelSection = section;
    section->Setup(this);
    levelObject->SetParent(&sceneObject());
    section->Generate(layout.gridSize, gridColor, layout.blocked);
    GeneratePlayer(false, layout.start);
    // The fight's bolts are made now, while the level's card shows, not when they are cast.
    bolts.Fill(scene(), ObjectIds::FIREBOLT, BoltPool::SPARE, &SpellFireBolt::MakeSpare);
    bolts.Fill(scene(), ObjectIds::FREEZING_BOLT, BoltPool::SPARE, &SpellFreezingBolt::MakeSpare);

    // After the level is built: the building drew from the source in whatever state it was.
    Random::InitState(static_cast<uint32_t>(static_cast<uint64_t>(Time::LocalNowTicks())));
    camera.StartIntro();
    // Follows StartIntro because the controls depend on isIntro: the world view is shown now, and
    // the dungeon view when Update calls this again.
    UpdateControlVisibility();
    camera.UpdateCamera();
    loading = false;
    PlaySound(SoundType::LEVEL_START);
}

void Engine::ShowScreensForLevel(int levelId) {
    if (GUIController* gui = guiController.get()) gui->HideLevelSelector();
    // A menu left open under the results must not greet the next level.
    if (MenuController* menu = scene().FindObjectOfType<MenuController>(); menu && menu->IsOpen())
        menu->CloseAll();
    // Position 0 is the tutorial; loading any other level hides it.
    if (TutorialController* t = tutorialController.get()) {
        if (levelId != 0)
            t->HideTutorial();
        else
            t->ShowTutorial();
    }
}

void Engine::ClearLevel() {
    // Bolts and burning cells of the level would go on over whatever comes next.
    for (SpellBehaviour* spell : sceneObject().GetComponentsInChildren<SpellBehaviour>())
        scene().Destroy(&spell->sceneObject());
    // Stopped before the section is destroyed, since the routine was made by that section and
    // would go on spawning into it.
    if (spawnRoutine) {
        StopRoutine(spawnRoutine);
        spawnRoutine = {};
    }
    levelEnd.CancelPendingWin();  // a win of the old level must not end what comes next
    if (LevelSection* old = currentLevelSection.get()) {
        scene().Destroy(&old->sceneObject());
        // Resetting at once makes CurrentLevel and the queries in Combat answer as without a level
        // until the next section is stored.
        currentLevelSection.Reset();
    }
    if (Player* old = player.get()) {
        scene().Destroy(&old->sceneObject());
        player.Reset();
    }
}

void Engine::GeneratePlayer(bool /*randomPosition*/, GridPos startPosition) {
    // On a level load ClearLevel has already removed the player, so this matters when the player
    // is generated again within a level.
    if (Player* old = player.get()) {
        scene().Destroy(&old->sceneObject());
        player.Reset();
    }
    SceneObject* object = scene().CreateObject("Player", &sceneObject());
    Player* p = object->AddComponent<Player>();
    player = p;
    // Difficulty counts from 0 and character levels from 1, so difficulty 0 makes a level 1
    // player; StartWaves adds the same 1 for the enemies.
    p->Setup(playerHPSlider.get(), currentDifficulty + 1);
    p->SetOwner(currentLevelSection.get());
    p->MoveTo(startPosition);
}

void Engine::UpdateControlVisibility() {
    // Goes by the model's id, not by the position in the list that LoadLevelSection takes.
    const int i = currentLevelSectionModel.id;
    ControlsState s;
    s.type = camera.isIntro ? ControlsStateType::WORLD : ControlsStateType::DUNGEON;
    // Controls unlock with the id: 0 shows none of these, 1 brings the first attack and the rest
    // of this line, 3 the second attack and 5 the third.
    s.canZoom = s.showHP = s.showPowerUps = s.showAttack1 = s.showMenu = s.showMonsterCount = i > 0;
    s.showAttack2 = i > 2;
    s.showAttack3 = i > 4;
    if (Controls* c = controls.get()) c->SetControlsState(s);
    TutorialController* t = tutorialController.get();
    // Requiring IDLE keeps a later call from throwing a tutorial already under way back to its
    // first step.
    if (!camera.isIntro && i == 0 && t && t->state == TutorialState::IDLE)
        t->SetState(TutorialState::MOVE_RIGHT);
}

// ---------------------------------------------------------------- frame update and moves

void Engine::Update() {
    // Placed before the loading test so that a waiting line can appear as soon as no alert covers
    // it, whatever the level's state.
    notices_.ShowPending(guiController.get());
    if (loading) return;
    // True must come once per intro: StartWaves overwrites spawnRoutine without stopping an
    // earlier routine, which ClearLevel could then no longer reach.
    if (camera.AdvanceIntro()) {
        UpdateControlVisibility();  // the play controls appear
        StartWaves();
    }
    camera.UpdateCamera();
    levelEnd.UpdateContinueCountdown();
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
    } effects[] = {{ObjectIds::FIREBOLT, {0, 0.5f, 0}}, {ObjectIds::FIREWALL, {0, 2, 0}}};
    for (const auto& e : effects) {
        if (!Resources::HasTemplate(e.path)) continue;  // the effects come with the spells
        SceneObject* o = Resources::Instantiate(e.path, scene(), &sceneObject());
        if (!o) continue;
        o->SetPosition(e.at);
        // The delayed destroy leaves each effect in the scene for a short while instead of
        // removing it as soon as it is made.
        scene().Destroy(o, 0.5f);
    }
}

void Engine::MoveLeft() {
    MoveBy({-1, 0});
}
void Engine::MoveRight() {
    MoveBy({1, 0});
}
void Engine::MoveUp() {
    MoveBy({0, 1});
}
void Engine::MoveDown() {
    MoveBy({0, -1});
}
// Grid y grows up the board, so MoveUp passes +1. The camera is updated even when there is no
// player to move.
void Engine::MoveBy(GridPos direction) {
    if (Player* p = player.get()) p->StartMoveToDirection(direction, false);
    camera.UpdateCamera();
}
void Engine::PrepareToMove(float value) {
    if (Player* p = player.get()) p->PrepareToMove(value);
}
void Engine::StopMove() {
    if (Player* p = player.get()) p->StopMoveToDirection();
}

// ---------------------------------------------------------------- what the level end reaches

LevelSection* Engine::CurrentLevel() const {
    return currentLevelSection.get();
}
Player* Engine::CurrentPlayer() const {
    return player.get();
}
GUIController* Engine::Gui() const {
    return guiController.get();
}
Text* Engine::MonsterCountText() const {
    return monsterCount.get();
}

// ---------------------------------------------------------------- progress

void Engine::SetLevel(int id, int difficulty, int stars, int score) {
    // Progress decides whether the result is worth keeping; the save is written only when it
    // answers true.
    if (progress.SetLevel(id, difficulty, stars, score)) SaveGame();
}

void Engine::ResetProgress() {
    progress.Reset(inventory);
    LoadLevelSection(0, 0);
}

// ---------------------------------------------------------------- sound

void Engine::ApplyStoredMute() {
    MuteSetting::Apply(scene());
    UpdateSoundMenuButton();
}

void Engine::UpdateSoundMenuButton() {
    // The label is taken from the stored setting instead of a flag kept here, so
    // SoundMenuButtonTapped must toggle before it calls this.
    const bool muted = MuteSetting::Store(scene());
    if (MenuController* menu = scene().FindObjectOfType<MenuController>())
        if (Text* label = menu->soundMenuButtonText.get())
            label->text = GameTexts::SoundMenuButton(muted);
}

void Engine::SoundMenuButtonTapped() {
    MuteSetting::Toggle(scene());
    UpdateSoundMenuButton();
}

void Engine::PlaySound(SoundType type) {
    if (SoundController* s = soundController.get()) s->PlaySound(type);
}

void Engine::Pulse() {
    scene().Module<Services>().haptics().LightImpact();
}

}  // namespace pm
