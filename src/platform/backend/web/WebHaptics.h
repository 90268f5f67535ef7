// Haptics in a browser: a short vibration where the browser has one (not in Safari).
#pragma once

#include "platform/services/Haptics.h"

namespace pm {

class WebHaptics : public Haptics {
public:
    void LightImpact() override;
};

}  // namespace pm
