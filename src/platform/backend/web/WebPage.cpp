/*
 * Bridges the game to the page: each static method forwards to a small JavaScript function. Most
 * of these look up the glue object anew on each call and do nothing, or return a default, when it
 * is absent; the others ask the browser or Emscripten's GL layer directly.
 */
#include "platform/backend/web/WebPage.h"

#include <emscripten.h>

namespace {

// JavaScript inside, which the C++ formatter would break.
// clang-format off
// Object literals go in parentheses: EM_JS bodies are macro arguments.
EM_JS(double, pm_web_inset, (int side), {
    var glue = Module["pebblemoorGlue"];
    return glue && glue.safeAreaInset ? glue.safeAreaInset(side) : 0;
});

EM_JS(int, pm_web_hidden, (), { return document.hidden ? 1 : 0; });

EM_JS(int, pm_web_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches
        ? 1 : 0;
});

// Without the glue there is no tap to wait for, so this counts as started.
EM_JS(int, pm_web_started, (), {
    var glue = Module["pebblemoorGlue"];
    return !glue || glue.started() ? 1 : 0;
});

EM_JS(void, pm_web_running, (), {
    var glue = Module["pebblemoorGlue"];
    if (glue) glue.running();
});

EM_JS(void, pm_web_first_frame, (), {
    var glue = Module["pebblemoorGlue"];
    if (glue) glue.firstFrame();
});

EM_JS(void, pm_web_sync, (), {
    var glue = Module["pebblemoorGlue"];
    if (glue) glue.syncStorage();
});

// The arguments arrive as addresses in the program's memory. UTF8ToString copies them into
// JavaScript strings, so the C++ text need only last for the call.
EM_JS(void, pm_web_graphics, (const char* what, const char* detail), {
    var glue = Module["pebblemoorGlue"];
    if (glue) glue.graphics(UTF8ToString(what), UTF8ToString(detail));
});

// Sets a property instead of calling the page, so only the latest pair is there to read; `buffer`
// appears as pixelRatio.
EM_JS(void, pm_web_render_scale, (double world, double buffer), {
    var glue = Module["pebblemoorGlue"];
    if (glue) glue.renderScale = { world: world, pixelRatio: buffer };
});

EM_JS(void, pm_web_context_restored, (), {
    if (typeof GL !== "undefined" && GL.currentContext) {
        // initExtensions returns early while this flag is set, so it must be cleared first or the
        // restored context would get no extensions.
        GL.currentContext.initExtensionsDone = false;
        GL.initExtensions(GL.currentContext);
    }
});
// clang-format on

}  // namespace

namespace pm {

// The side numbers follow the order of the Insets fields: 0 top, 1 right, 2 bottom, 3 left.
// Changing one order means changing the other and the page's safeAreaInset.
WebPage::Insets WebPage::SafeAreaInsets() {
    return {pm_web_inset(0), pm_web_inset(1), pm_web_inset(2), pm_web_inset(3)};
}
bool WebPage::Hidden() {
    return pm_web_hidden() != 0;
}
bool WebPage::PrefersReducedMotion() {
    return pm_web_reduced_motion() != 0;
}
bool WebPage::Started() {
    return pm_web_started() != 0;
}
void WebPage::Running() {
    pm_web_running();
}
void WebPage::FirstFrameDrawn() {
    pm_web_first_frame();
}
void WebPage::SyncStorage() {
    pm_web_sync();
}
void WebPage::GraphicsChanged(const char* what, const std::string& detail) {
    pm_web_graphics(what, detail.c_str());
}
void WebPage::RenderScaleChanged(double world, double buffer) {
    pm_web_render_scale(world, buffer);
}
void WebPage::ContextRestored() {
    pm_web_context_restored();
}

}  // namespace pm
