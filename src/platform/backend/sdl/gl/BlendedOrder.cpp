/*
 * Reorders a draw list in place: alpha-blended entries end up first, additive ones behind them.
 */
#include "platform/backend/sdl/gl/BlendedOrder.h"

#include <algorithm>

namespace pm {

void BlendedOrder::Arrange(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    // Being stable, the split keeps the far-to-near order of the sort above in both halves.
    auto additive = std::stable_partition(entries.begin(), entries.end(),
                                          [](const Entry& e) { return !e.additive; });
    // Each look's rank is where it first comes; a frame holds a handful of looks.
    std::vector<uint32_t> looks;
    // Copies, because the tail they come from is overwritten below. Additive looks 7, 3, 7 get
    // ranks 0, 1, 0 and come out as 7, 7, 3.
    std::vector<std::pair<size_t, Entry>> ranked;
    ranked.reserve(static_cast<size_t>(entries.end() - additive));
    for (auto it = additive; it != entries.end(); ++it) {
        auto at = std::find(looks.begin(), looks.end(), it->look);
        if (at == looks.end()) at = looks.insert(looks.end(), it->look);
        ranked.emplace_back(static_cast<size_t>(at - looks.begin()), *it);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < ranked.size(); ++i)
        additive[static_cast<ptrdiff_t>(i)] = ranked[i].second;
}

}  // namespace pm
