// The C++ side of the page's glue (web/index.html and the game's pre-script): what the game
// tells the page and asks it. Every call is safe on a page without the glue.
#pragma once

#include <string>

namespace pm {

class WebPage {
public:
    // Where the page mounts the browser's lasting storage (IndexedDB) before the game starts.
    static constexpr const char* DATA_FOLDER = "/data";

    struct Insets {
        double top = 0, right = 0, bottom = 0, left = 0;  // CSS pixels
    };
    // The safe-area insets of the page (notches, rounded corners, the home bar).
    static Insets SafeAreaInsets();
    static bool Hidden();
    // The browser's prefers-reduced-motion.
    static bool PrefersReducedMotion();
    // True once the player has tapped "tap to start".
    static bool Started();
    // The game's frames are running (the page stops waiting for main to start them).
    static void Running();
    // Resolves `pebblemoor.ready`.
    static void FirstFrameDrawn();
    // Copies the data folder to lasting storage; calls while one copy runs are queued into
    // one more copy after it, never two at once.
    static void SyncStorage();
    // Tells the page the graphics are "lost", "restored" or "failed" (with why).
    static void GraphicsChanged(const char* what, const std::string& detail = {});
    // The world is drawn at `world` device pixels per CSS pixel, the HUD at `buffer`.
    static void RenderScaleChanged(double world, double buffer);
    // A restored context has none of its extensions turned on; the GL layer asks again.
    static void ContextRestored();
};

}  // namespace pm
