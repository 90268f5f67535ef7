// Haptics where there is nothing to vibrate: every pulse is dropped.
#pragma once

#include "platform/services/Haptics.h"

namespace pm {

class LocalHaptics : public Haptics {
public:
    void LightImpact() override {}
};

}  // namespace pm
