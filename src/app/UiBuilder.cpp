/*
 * Builds the pieces of a UI out of scene objects and components. Rect, Row and Fill create a child
 * object and place it, while the other helpers attach components to an object the caller already
 * has. A caller therefore makes the rectangle first and then dresses it; AddButton and AddBar do
 * both, adding a filled child for the label or the fill.
 */
#include "app/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pm::ui {

SceneObject* Rect(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 anchor,
                  glm::vec2 size, glm::vec2 offset) {
    SceneObject* o = scene.CreateObject(name, parent);
    RectTransform& r = RectTransform::Of(*o);
    r.anchorMin = r.anchorMax = anchor;
    // The pivot follows the anchor, so a rect anchored at x = 1 has its right edge on the
    // parent's, and a negative x offset moves it inward.
    r.pivot = anchor;
    r.sizeDelta = size;
    r.anchoredPosition = offset;
    return o;
}

SceneObject* Row(Scene& scene, SceneObject* parent, const std::string& name, float yAnchor,
                 float height, float yOffset, float margin) {
    SceneObject* o = scene.CreateObject(name, parent);
    RectTransform& r = RectTransform::Of(*o);
    r.anchorMin = {0, yAnchor};
    r.anchorMax = {1, yAnchor};
    r.pivot = {0.5f, 0.5f};
    // The anchors already span the parent's width, so this is a difference from it: a margin of 24
    // gives -48, and a parent 1000 wide gets a row of 952.
    r.sizeDelta = {-2 * margin, height};
    r.anchoredPosition = {0, yOffset};
    return o;
}

SceneObject* Fill(Scene& scene, SceneObject* parent, const std::string& name) {
    SceneObject* o = scene.CreateObject(name, parent);
    RectTransform::Of(*o).StretchToParent();
    return o;
}

CanvasGroup* Panel(SceneObject& object, bool shown, const glm::vec4* background) {
    CanvasGroup* g = object.AddComponent<CanvasGroup>();
    g->SetShown(shown);
    if (background) AddImage(object, "", *background);
    return g;
}

Image* AddImage(SceneObject& object, const std::string& sprite, glm::vec4 color) {
    Image* i = object.AddComponent<Image>();
    i->sprite = sprite;
    i->color = color;
    return i;
}

Text* AddText(SceneObject& object, const std::string& text, int fontSize, TextAnchor alignment,
              glm::vec4 color, bool outline) {
    Text* t = object.AddComponent<Text>();
    t->text = text;
    t->font = FONT;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->outline = outline;
    t->outlineDistance = {2, -2};
    t->raycastTarget = false;  // labels never swallow a touch meant for what lies beneath
    return t;
}

Button* AddButton(Scene& scene, SceneObject& object, const std::string& sprite,
                  const std::string& label, int fontSize, glm::vec4 color) {
    AddImage(object, sprite, color);
    Button* b = object.AddComponent<Button>();
    // An empty label creates no child at all, so a picture-only button has no Text to find.
    if (!label.empty()) AddText(*Fill(scene, &object, "Text"), label, fontSize);
    return b;
}

void UseInk(SceneObject& object) {
    // Reaches only labels that exist by now, so call it after the buttons and texts are added.
    for (Text* t : object.GetComponentsInChildren<Text>()) {
        t->color = INK;
        t->outline = false;
    }
}

Slider* AddBar(Scene& scene, SceneObject& object, glm::vec4 background, glm::vec4 fill) {
    Image* bg = AddImage(object, "", background);
    bg->raycastTarget = false;
    SceneObject* f = Fill(scene, &object, "Fill");
    Image* fi = AddImage(*f, "", fill);
    fi->raycastTarget = false;
    Slider* s = object.AddComponent<Slider>();
    // The slider drives the child's rect, leaving the background at full size.
    s->fillRect = &RectTransform::Of(*f);
    return s;
}

}  // namespace pm::ui
