#include "input/Controls.h"

#include "game/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {

// Shown = opaque and catching touches; hidden = transparent and letting them through.
template <class T>
void Show(const Ref<T>& element, bool shown) {
    T* e = element.get();
    if (!e) return;
    SceneObject& o = e->sceneObject();
    CanvasGroup* group = o.GetComponent<CanvasGroup>();
    if (!group) group = o.AddComponent<CanvasGroup>();
    group->SetShown(shown);
}

}  // namespace

void Controls::Start() {
    isAttacking = false;
    Show(selectedSpellCanvas, false);
}

void Controls::SetControlsState(const ControlsState& s) {
    controlsState = s;
    bool dungeon = s.type == ControlsStateType::DUNGEON;
    Show(menuButton, s.showMenu);
    Show(spellsCanvas, dungeon);
    Show(spellButton1, s.showAttack1);
    Show(spellButton2, s.showAttack2);
    Show(spellButton3, s.showAttack3);
    bool powerUps = dungeon && s.showPowerUps;
    Show(powerUpsCanvas, powerUps);
    if (CanvasGroup* p = powerUpsCanvas.get())
        if (auto* layout = p->sceneObject().GetComponent<HorizontalLayoutGroup>())
            layout->SetEnabled(powerUps);
    Show(HPManaCanvas, dungeon && s.showHP);
    if (Engine* e = engine.get()) Show(e->monsterCount, dungeon && s.showMonsterCount);
}

void Controls::ConsumeHeal() {
    if (Engine* e = engine.get()) e->ConsumePowerUp(PowerUpType::HEAL);
}

void Controls::ConsumeIncreaseDamage() {
    if (Engine* e = engine.get()) e->ConsumePowerUp(PowerUpType::INCREASE_DAMAGE);
}

void Controls::ConsumeAim() {
    if (Engine* e = engine.get()) e->ConsumePowerUp(PowerUpType::AIM);
}

}  // namespace pm
