#include "platform/backend/web/WebProbe.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/StateProbe.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"

namespace {

pm::Scene* probedScene = nullptr;
double scale = 1;

}  // namespace

namespace pm {

void WebProbe::Attach(Scene* scene) {
    probedScene = scene;
}
void WebProbe::SetScale(double cssScale) {
    scale = cssScale > 0 ? cssScale : 1;
}

}  // namespace pm

// `pebblemoor.dumpState()`: the same snapshot as --dump-state; empty before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pebblemoor_dump_state() {
    static std::string text;
    text.clear();
    if (probedScene)
        if (auto* probe = probedScene->FindModule<pm::StateProbe>(); probe && probe->dump)
            text = probe->dump();
    return text.c_str();
}

// `pebblemoor.elementCenter(name)`: "[x, y]" in the page's CSS pixels from the top-left, or
// "null" when no element has that name (the names of a --script press).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pebblemoor_element_center(const char* name) {
    static std::string text;
    text = "null";
    if (!probedScene || !name) return text.c_str();
    pm::SceneObject* target = probedScene->Module<pm::UIRegistry>().Find(name);
    const pm::RectTransform* rect = target ? target->GetComponent<pm::RectTransform>() : nullptr;
    if (!rect) return text.c_str();
    pm::UI::UpdateLayout(*probedScene);
    glm::vec2 c = rect->screenCenter();  // bottom-left device pixels
    float height = static_cast<float>(probedScene->Module<pm::Screen>().height());
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%.2f, %.2f]", c.x / scale, (height - c.y) / scale);
    text = buf;
    return text.c_str();
}
