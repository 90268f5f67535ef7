#include "platform/backend/web/WebHaptics.h"

#include <emscripten.h>

namespace {

// JavaScript inside, which the C++ formatter would break.
// clang-format off
// A light impact: short enough to feel like a tap, not a buzz.
EM_JS(void, pm_web_vibrate, (int ms), {
    if (!navigator.vibrate) return;
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

constexpr int LIGHT_IMPACT_MS = 15;

}  // namespace

namespace pm {

void WebHaptics::LightImpact() {
    pm_web_vibrate(LIGHT_IMPACT_MS);
}

}  // namespace pm
