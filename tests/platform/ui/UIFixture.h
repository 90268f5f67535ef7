// A scene with a 1280x720 screen and helpers that build canvases, panels and buttons whose
// events are written to the journal as "press name", "release name", "click name".
#pragma once

#include <string>

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace pm::test {

class UIFixture : public SceneFixture {
public:
    UIFixture() { screen.SetSize(1280, 720); }

    SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject* o = scene.CreateObject(name);
        o->AddComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // An element of `size` reference pixels whose centre sits at `centre`, measured from the
    // bottom-left of its parent.
    SceneObject* MakeElement(const std::string& name, SceneObject* parent, glm::vec2 centre,
                             glm::vec2 size) {
        SceneObject* o = scene.CreateObject(name, parent);
        RectTransform& r = RectTransform::Of(*o);
        r.anchorMin = r.anchorMax = glm::vec2(0.0f);
        r.anchoredPosition = centre;
        r.sizeDelta = size;
        return o;
    }
    SceneObject* MakePanel(const std::string& name, SceneObject* parent, glm::vec2 centre,
                           glm::vec2 size) {
        SceneObject* o = MakeElement(name, parent, centre, size);
        o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const std::string& name, SceneObject* parent, glm::vec2 centre,
                       glm::vec2 size = {100, 50}) {
        SceneObject* o = MakePanel(name, parent, centre, size);
        Button* b = o->AddComponent<Button>();
        b->onPress.AddListener([this, name] { journal.push_back("press " + name); });
        b->onRelease.AddListener([this, name] { journal.push_back("release " + name); });
        b->onClick.AddListener([this, name] { journal.push_back("click " + name); });
        return b;
    }
    CanvasGroup* AddGroup(SceneObject* o, float alpha, bool blocksRaycasts) {
        CanvasGroup* g = o->AddComponent<CanvasGroup>();
        g->alpha = alpha;
        g->blocksRaycasts = blocksRaycasts;
        return g;
    }

    Screen& screen = scene.Module<Screen>();
};

}  // namespace pm::test
