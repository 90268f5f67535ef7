/*
 * Turns the screen's size into physical pixels per reference pixel, enlarged by the player's size
 * as far as the room allows. The last result stays in a cache that ComputeUserScale reads too,
 * after ComputeScaleFactor has brought it up to date.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScene.h"

namespace pm {

void Canvas::Awake() {
    RectTransform::Of(sceneObject());
    scene().Module<UIScene>().Add(this);
}

float Canvas::ComputeScaleFactor() const {
    if (scaleMode == CanvasScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor;
    const Screen& screen = scene().Module<Screen>();
    // Sizes of zero or less have no usable ratio or logarithm; 1 is returned and the cache stays
    // untouched.
    if (screen.width() <= 0 || screen.height() <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    ScaleCache& c = scaleCache_;
    const PixelRect& safeArea = screen.safeArea();
    const glm::vec2 safe{
        safeArea.width > 0 ? safeArea.width : static_cast<float>(screen.width()),
        safeArea.height > 0 ? safeArea.height : static_cast<float>(screen.height())};
    if (c.width == screen.width() && c.height == screen.height() &&
        c.reference == referenceResolution && c.match == matchWidthOrHeight &&
        c.user == userScale && c.safe == safe)
        return c.scale;
    float logWidth = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With match 0.5, a 2560x720 screen and a 1280x720 reference, the logs are 1 and 0, so base is
    // 2^0.5, about 1.41.
    const float base = std::exp2(logWidth + (logHeight - logWidth) * match);
    // At least 1, which also keeps the clamp's bounds below in order.
    float user = std::max(1.0f, userScale);
    // The tighter axis caps the growth: base 1.5, a 1920x1080 safe area and a 1000x600 minimum
    // allow 1.28 and 1.2, so a userScale of 1.5 becomes 1.2.
    if (minimumReferenceSize.x > 0 && minimumReferenceSize.y > 0)
        user = std::clamp(std::min(safe.x / (base * minimumReferenceSize.x),
                                   safe.y / (base * minimumReferenceSize.y)),
                          1.0f, user);
    c = {screen.width(),      screen.height(),
         referenceResolution, matchWidthOrHeight,
         userScale,           safe,
         base * user,         user};
    return c.scale;
}

float Canvas::ComputeUserScale() const {
    if (scaleMode == CanvasScaleMode::CONSTANT_PIXEL_SIZE) return 1.0f;
    const Screen& screen = scene().Module<Screen>();
    // Called for the cache it fills, not for its result.
    ComputeScaleFactor();
    // A screen of no size leaves the cache as it was.
    return scaleCache_.width == screen.width() && scaleCache_.height == screen.height()
               ? scaleCache_.applied
               : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace pm
