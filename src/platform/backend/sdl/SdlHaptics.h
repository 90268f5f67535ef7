// Haptic pulses through SDL's haptic API (a phone's vibrator, a rumbling pad) when the
// system has such a device; every pulse is dropped otherwise.
#pragma once

#include <memory>

#include "platform/services/Haptics.h"

namespace pm {

class SdlHaptics : public Haptics {
public:
    // Opens the first haptic device there is, if any.
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void LightImpact() override;
    bool available() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm
