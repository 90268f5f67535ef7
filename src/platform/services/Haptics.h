// The haptics facility: short vibration pulses as feedback for taps and refusals.
#pragma once

namespace pm {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void LightImpact() = 0;
};

}  // namespace pm
