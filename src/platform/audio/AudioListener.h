// Marks the object whose position and facing the sound is heard from; one per scene.
#pragma once

#include "platform/core/Component.h"

namespace pm {

class AudioListener : public Component {
protected:
    void Awake() override;
};

}  // namespace pm
