// When the bot first saw each thing on the field (an enemy, a bolt), so that it answers a
// thing only once its reaction time has passed, and what it made of it then.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace pm {

class FirstSeen {
public:
    struct Sighting {
        const Object* what = nullptr;
        std::weak_ptr<LifeToken> token;
        int frame = 0;
        bool decided = false;   // whether the bot has made up its mind about it
        bool answered = false;  // and whether it answers it
    };

    // The sighting of `what`, begun at `frame` when it is new. Valid until the next See.
    Sighting& See(const Object& what, int frame);
    // Forgets what has been destroyed since.
    void Prune();

private:
    std::vector<Sighting> seen_;
};

}  // namespace pm
