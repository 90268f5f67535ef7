// The in-game menu: resume, sound on/off, leave the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Text;

class MenuController : public Component {
public:
    // Scene field: the label of the menu's sound button.
    Ref<Text> soundMenuButtonText;
};

}  // namespace pm
