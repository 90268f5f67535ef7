// Small helpers the scene uses to lay out its panels, labels, images and buttons.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/ids/FontIds.h"
#include "platform/ui/TextAnchor.h"

namespace pm {

class Button;
class CanvasGroup;
class Image;
class Scene;
class SceneObject;
class Slider;
class Text;

namespace ui {

constexpr const char* FONT = FontIds::FONT;
// Dark ink for words on the light panels and buttons: outlined white on them read poorly.
constexpr glm::vec4 INK{0.13f, 0.1f, 0.07f, 1};
constexpr glm::vec4 WHITE{1};
// The orange of the menu's and the dialogs' buttons.
constexpr glm::vec4 BUTTON_COLOR{0.87f, 0.58f, 0.29f, 1};

// A rect under `parent` anchored at `anchor` (0..1 of the parent), `size` reference pixels,
// `offset` from the anchor.
SceneObject* Rect(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 anchor,
                  glm::vec2 size, glm::vec2 offset = {0, 0});
// A full-width row of the parent (with side margins in reference pixels), `height` tall,
// its centre at `yAnchor` (0..1) plus `yOffset`; text in it wraps to the screen's width.
SceneObject* Row(Scene& scene, SceneObject* parent, const std::string& name, float yAnchor,
                 float height, float yOffset = 0, float margin = 24);
// A rect filling its parent.
SceneObject* Fill(Scene& scene, SceneObject* parent, const std::string& name);
// A panel: an opacity group, optionally with a background image; starts hidden when asked.
CanvasGroup* Panel(SceneObject& object, bool shown, const glm::vec4* background = nullptr);
Image* AddImage(SceneObject& object, const std::string& sprite, glm::vec4 color = glm::vec4(1));
Text* AddText(SceneObject& object, const std::string& text, int fontSize,
              TextAnchor alignment = TextAnchor::MIDDLE_CENTER, glm::vec4 color = glm::vec4(1),
              bool outline = true);
// A button with a background picture and a centred label child.
Button* AddButton(Scene& scene, SceneObject& object, const std::string& sprite,
                  const std::string& label, int fontSize, glm::vec4 color = glm::vec4(1));
// Every label under `object` in dark ink without an outline.
void UseInk(SceneObject& object);
// A horizontal bar: a background and a fill child that follows the value.
Slider* AddBar(Scene& scene, SceneObject& object, glm::vec4 background, glm::vec4 fill);

}  // namespace ui
}  // namespace pm
