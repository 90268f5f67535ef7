// What the page's tools may ask the running game (window.pebblemoor): the state snapshot of
// --dump-state and where a named UI element is on the page, so browser tests aim their
// touches the way a script's presses do.
#pragma once

namespace pm {

class Scene;

class WebProbe {
public:
    // The page's one game; `cssScale` is device pixels per CSS pixel, kept up to date.
    static void Attach(Scene* scene);
    static void SetScale(double cssScale);
};

}  // namespace pm
