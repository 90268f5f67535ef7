#include "game/LevelEnd.h"

#include <string>

#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/ui/Text.h"

namespace pm {

void LevelEnd::UpdateMonsterCount() {
    LevelSection* s = engine_.currentLevelSection.get();
    if (!s) return;
    if (Text* t = engine_.monsterCount.get())
        t->text = std::to_string(s->numberOfEnemiesKilled) + "/" +
                  std::to_string(s->numberOfEnemies) + " MONSTERS";
}

}  // namespace pm
