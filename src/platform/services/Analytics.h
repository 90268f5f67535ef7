// The analytics service: it records the events the game makes (AnalyticsEvent), the local one
// on the device, an adapter for a real analytics SDK by mapping them onto its own calls.
#pragma once

#include "platform/services/AnalyticsEvent.h"

namespace pm {

class Analytics {
public:
    virtual ~Analytics() = default;

    // Where every event ends up.
    virtual void Record(const AnalyticsEvent& event) = 0;
};

}  // namespace pm
