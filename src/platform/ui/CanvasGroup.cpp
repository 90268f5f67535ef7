/*
 * Folds the groups from an object up to its root into one state, starting from opaque with both
 * flags true, so an object without groups is unrestricted.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"

namespace pm {

UIGroupState CanvasGroup::Combine(UIGroupState state, const SceneObject& object) {
    for (const auto& c : object.components()) {
        const CanvasGroup* group = ComponentAs<const CanvasGroup>(c.get());
        // A disabled group neither fades nor blocks.
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    return state;
}

UIGroupState CanvasGroup::StateOf(const SceneObject& object) {
    UIGroupState state;
    // Alpha 0.5 inside a parent at 0.5 gives 0.25.
    for (const SceneObject* o = &object; o; o = o->parent()) state = Combine(state, *o);
    return state;
}

}  // namespace pm
