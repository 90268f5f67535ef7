#include "game/LevelEnd.h"

#include <string>

#include "characters/Player.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "level/LevelSection.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "ui/GUIController.h"

namespace pm {

void LevelEnd::UpdateMonsterCount() {
    LevelSection* s = engine_.currentLevelSection.get();
    if (!s) return;
    if (Text* t = engine_.monsterCount.get())
        t->text = GameTexts::MonsterCount(s->numberOfEnemiesKilled, s->numberOfEnemies);
}

void LevelEnd::FinishTutorial() {
    if (GUIController* gui = engine_.guiController.get()) gui->ShowLevelSelector();
    engine_.ShowPowerUpBonusIfNeeded();
}

AnalyticsData LevelEnd::GetAnalyticsData() const {
    return {{"difficulty", engine_.currentDifficulty}};
}

void LevelEnd::FinishGame() {
    Engine& e = engine_;
    LevelSection* s = e.currentLevelSection.get();
    Player* p = e.player.get();
    const AnalyticsData data = GetAnalyticsData();
    Analytics& analytics = e.scene().Module<Services>().analytics();
    if (p && p->hp <= 0)
        analytics.LevelFail(e.currentLevelSectionModel.id, data);
    else
        analytics.LevelQuit(e.currentLevelSectionModel.id, data);
    if (e.spawnRoutine) {
        e.StopRoutine(e.spawnRoutine);
        e.spawnRoutine = {};
    }
    if (s) {
        e.scene().Destroy(&s->sceneObject());
        e.currentLevelSection.Reset();
    }
    if (p) {
        e.scene().Destroy(&p->sceneObject());
        e.player.Reset();
    }
    if (GUIController* gui = e.guiController.get()) gui->ShowLevelSelector();
    e.ShowPowerUpBonusIfNeeded();
}

}  // namespace pm
