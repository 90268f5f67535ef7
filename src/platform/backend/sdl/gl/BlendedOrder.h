// The order in which the world's blended things are drawn. What is blended by alpha goes far
// to near, as it must. What adds light comes after it, gathered by look: added light is the
// same in any order, so the copies of one look then lie side by side and draw in one call
// (a burning disc of cells is two calls, not two a cell).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pm {

class BlendedOrder {
public:
    struct Entry {
        float depth = 0;  // view distance: far ones draw first
        bool additive = false;
        uint32_t look = 0;  // equal for things one call can draw together
        size_t item = 0;    // the caller's own index
    };

    // Far to near by alpha; then the additive ones, look by look in the order each look first
    // comes far to near, and far to near within a look. Equal depths keep their given order.
    static void Arrange(std::vector<Entry>& entries);
};

}  // namespace pm
