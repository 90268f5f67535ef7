// Menus by keys and pads: a ring round one button of the panel on top (an alert, the menu's
// top panel, the results or the level selector). The arrows or the d-pad move it to the
// nearest button that way, Enter, Space or A press it as a tap would, B goes back in the
// menu as Esc does. An alert opens with its primary button ringed. The ring shows only once
// keys or a pad are used, and hides again at the next touch; the touches are unchanged.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Button;
class GUIController;
class CanvasGroup;
class Input;
class MenuController;
class SceneObject;

class FocusRing : public Component {
public:
    static constexpr float RING_MARGIN = 6;  // screen pixels round the button

    // Scene fields: the ring, on a canvas of screen pixels over the panels; and the
    // controllers whose panels it walks.
    Ref<CanvasGroup> ring;  // four bars round its rect
    Ref<GUIController> gui;
    Ref<MenuController> menu;

    // The panel the ring walks now, or none; and the button it is on.
    SceneObject* ActivePanel() const;
    Button* focused() const { return focused_.get(); }
    bool ringShown() const { return shown_; }

protected:
    void Update() override;

private:
    enum class Move { NONE, LEFT, RIGHT, UP, DOWN };
    Move ReadMove(Input& input) const;
    void Refocus(SceneObject* panel);
    Button* DefaultButton(SceneObject& panel) const;
    Button* Neighbour(SceneObject& panel, Move move) const;
    bool Reachable(const Button& button) const;
    void Press(Button& button);
    void PlaceRing();

    Ref<SceneObject> panel_;
    Ref<Button> focused_;
    // The button each panel was left on, so going back to a panel finds its place again.
    std::vector<std::pair<Ref<SceneObject>, Ref<Button>>> left_;
    bool shown_ = false;
    int nextPointer_ = 1 << 21;  // far from fingers and the script's own ids
};

}  // namespace pm
