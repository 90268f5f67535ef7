/*
 * Keeps one sighting for each living object seen, matched by address and life token together,
 * since a new object may reuse a dead one's address.
 */
#include "tools/bot/FirstSeen.h"

#include <algorithm>

namespace pm {

FirstSeen::Sighting& FirstSeen::See(const Object& what, int frame) {
    for (Sighting& s : seen_) {
        std::shared_ptr<LifeToken> t = s.token.lock();
        if (s.what == &what && t && t->alive) return s;
    }
    seen_.push_back({&what, what.lifeToken(), frame});
    return seen_.back();
}

void FirstSeen::Prune() {
    std::erase_if(seen_, [](const Sighting& s) {
        std::shared_ptr<LifeToken> t = s.token.lock();
        return !t || !t->alive;
    });
}

}  // namespace pm
