#include "app/HudLayout.h"

#include "game/GameSettings.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {

TextAnchor MirrorAnchor(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return static_cast<TextAnchor>(i / 3 * 3 + (2 - i % 3));
}

void MirrorRect(RectTransform& r) {
    const float minX = r.anchorMin.x;
    r.anchorMin.x = 1 - r.anchorMax.x;
    r.anchorMax.x = 1 - minX;
    r.pivot.x = 1 - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

}  // namespace

void HudLayout::Start() {
    Apply();
}

void HudLayout::Update() {
    Apply();
}

void HudLayout::Apply() {
    const GameSettings& settings = scene().Module<GameSettings>();
    if (settings.leftHanded() != mirrored_) Mirror();
    const float size = static_cast<float>(settings.uiScale()) / 100.0f;
    for (const Ref<Canvas>& c : scaled)
        if (Canvas* canvas = c.get()) {
            canvas->userScale = size;
            canvas->minimumReferenceSize = {ROOM_WIDTH, ROOM_HEIGHT};
        }
}

void HudLayout::Mirror() {
    mirrored_ = !mirrored_;
    for (const Ref<SceneObject>& o : mirrored)
        if (SceneObject* object = o.get()) MirrorRect(RectTransform::Of(*object));
    for (const Ref<Text>& t : mirroredLabels)
        if (Text* label = t.get()) label->alignment = MirrorAnchor(label->alignment);
}

}  // namespace pm
