// The hub of play that the rest of the game calls: owns the current level and the player,
// loads levels, starts the waves once the intro is over. The bodies of the other concerns live
// in their own classes, which callers use directly: the camera and the intro (LevelCamera),
// progress and save file (ProgressStore), power-ups (PowerUpInventory), the end of a level
// (LevelEnd, which reaches Engine only as its Host), combat mediation (Combat), the data-folder
// notices (DataNotices), and who is near whom (CharacterRegistry).
#pragma once

#include <memory>

#include "config/ConfigModel.h"
#include "game/Combat.h"
#include "game/DataNotices.h"
#include "game/LevelCamera.h"
#include "game/LevelEnd.h"
#include "game/PowerUpInventory.h"
#include "game/ProgressStore.h"
#include "level/GridPos.h"
#include "platform/core/Component.h"
#include "spells/BoltIndex.h"
#include "spells/BoltPool.h"

namespace pm {

class Canvas;
class Controls;
class GUIController;
class HitFeedback;
class LevelSection;
class Material;
class Player;
class SceneObject;
class Slider;
class SoundController;
class Text;
class TutorialController;
enum class SoundType;

class Engine : public Component, private LevelEnd::Host {
public:
    static constexpr const char* shareURL = "https://pebblemoor.example.org/";

    // The concerns Engine hands its work to: callers use them directly.
    ProgressStore progress;
    PowerUpInventory inventory{*this};
    LevelEnd levelEnd{*this};
    Combat combat{*this};
    LevelCamera camera{*this};
    // The spell objects under the engine by place, for characters that look out for bolts.
    BoltIndex boltIndex;
    // The spare bolts of each kind, topped up at every level's start.
    BoltPool bolts;

    // Scene fields.
    std::shared_ptr<Material> spellMaterial;
    Ref<Canvas> worldOverlayCanvas;
    Ref<Slider> playerHPSlider;
    Ref<HitFeedback> hitFeedback;  // shows every change of health on screen

    Ref<LevelSection> currentLevelSection;
    int currentDifficulty = 0;
    LevelConfigModel currentLevelSectionModel;
    bool loading = false;
    Ref<Player> player;
    Ref<GUIController> guiController;
    Ref<SoundController> soundController;
    Ref<TutorialController> tutorialController;
    Ref<Controls> controls;
    Ref<SceneObject> flat;   // scene: the floor under the level
    Ref<Text> monsterCount;  // scene
    Ref<SceneObject> audioListener;
    RoutineHandle spawnRoutine;

    // --- start-up and level loading ---
    void OnLevelSelected(int levelIndex, int difficulty);
    void LoadLevelSection(int levelId, int difficulty);
    // Takes the level away with its player, spell objects, enemy waves and pending win.
    void ClearLevel() override;

    // --- moves (a step places the camera again) ---
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void PrepareToMove(float value);
    void StopMove();

    // --- progress and save file (ProgressStore) ---
    // Stores the better of the old and the new result and writes the save file.
    void SetLevel(int id, int difficulty, int stars, int score);
    // A save that cannot be written is told once a run; the next one tries again.
    void SaveGame();
    // Forgets all progress and starts over in the tutorial.
    void ResetProgress();

    // --- sound ---
    void UpdateSoundMenuButton();
    void SoundMenuButtonTapped();

    // Feedback for what the player did: a sound and a light haptic pulse.
    void PlaySound(SoundType type) override;
    void Pulse();

    // Position in the configured list of the level loaded last, -1 before any load.
    int currentLevelIndex() const { return currentLevelIndex_; }

    // Start straight in a level instead of the selector or the tutorial (designers, tests).
    void SetStartLevel(int levelIndex, int difficulty);
    // The data folder could not be made: once started, the player is told, then plays on.
    void SetDataFolderProblem(std::string folder, std::string reason) {
        notices_.SetDataFolderProblem(std::move(folder), std::move(reason));
    }
    // What the first read of the settings file found (the start-up reads it before anyone
    // else, so a damaged file is seen once); a file kept aside is told once started.
    void NoteSettingsOutcome(const DataFolder::Outcome& outcome) {
        notices_.NoteSettingsOutcome(outcome);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // What the level end may reach (LevelEnd::Host).
    LevelSection* CurrentLevel() const override;
    const LevelConfigModel& CurrentLevelModel() const override { return currentLevelSectionModel; }
    int CurrentDifficulty() const override { return currentDifficulty; }
    Player* CurrentPlayer() const override;
    GUIController* Gui() const override;
    Text* MonsterCountText() const override;
    std::optional<Level> BestResult(int id, int difficulty) const override {
        return progress.GetLevel(id, difficulty);
    }
    void ShowPowerUpBonusIfNeeded() override { inventory.ShowPowerUpBonusIfNeeded(); }
    Component& Owner() override { return *this; }

    void GeneratePlayer(bool randomPosition, GridPos startPosition);
    void UpdateControlVisibility();
    // Warms up the two spell effects once at start-up.
    void PreloadLights();
    // The intro has ended: the level's enemy waves begin.
    void StartWaves();
    void ApplyStoredMute();
    void MoveBy(GridPos direction);
    // A level is loading: the selector and any menu go, the tutorial shows on level 0 only.
    void ShowScreensForLevel(int levelId);
    int currentLevelIndex_ = -1;
    bool hasStartLevel_ = false;
    int startLevelIndex_ = 0;
    int startLevelDifficulty_ = 0;
    DataNotices notices_;
};

}  // namespace pm
