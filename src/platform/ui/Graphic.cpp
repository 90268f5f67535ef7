/*
 * Gives a graphic's object a RectTransform on waking and looks it up on request.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace pm {

void Graphic::Awake() {
    RectTransform::Of(sceneObject());
}

RectTransform* Graphic::rectTransform() const {
    return sceneObject().GetComponent<RectTransform>();
}

}  // namespace pm
