#include "game/LevelEnd.h"

#include <string>

#include "game/Engine.h"
#include "game/GameTexts.h"
#include "level/LevelSection.h"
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

}  // namespace pm
