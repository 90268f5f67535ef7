#include "game/CameraFraming.h"

#include "platform/core/Screen.h"

namespace pm {

float CameraFraming::Scale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return aspect >= REFERENCE_ASPECT ? 1.0f : REFERENCE_ASPECT / aspect;
}

float CameraFraming::Scale(const Scene& scene) {
    const Screen* screen = scene.FindModule<Screen>();
    return screen ? Scale(screen->width(), screen->height()) : 1.0f;
}

}  // namespace pm
