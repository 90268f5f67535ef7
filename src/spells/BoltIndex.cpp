#include "spells/BoltIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "spells/SpellBehaviour.h"

namespace pm {
namespace {

// Bins a few cells wide: a dodge looks five cells around, so it reads two or three a side.
constexpr float BIN_SIZE = 4;
// Beyond this a coordinate has no bin; nothing plays that far out.
constexpr float BIN_LIMIT = 1e6f;

// Sorted by column, then row: a column's rows r0..r1 lie side by side.
int64_t Pack(int32_t column, int32_t row) {
    return static_cast<int64_t>(column) * (int64_t{1} << 32) +
           (static_cast<int64_t>(row) + (int64_t{1} << 31));
}

}  // namespace

bool BoltIndex::BinOf(float x, float z, int32_t& column, int32_t& row) {
    if (!(std::fabs(x) < BIN_LIMIT) || !(std::fabs(z) < BIN_LIMIT)) return false;
    column = static_cast<int32_t>(std::floor(x / BIN_SIZE));
    row = static_cast<int32_t>(std::floor(z / BIN_SIZE));
    return true;
}

void BoltIndex::Rebuild(SceneObject& hub) {
    binned_.clear();
    unbinned_.clear();
    for (size_t i = 0; i < hub.childCount(); ++i) {
        SceneObject* child = hub.child(i);
        SpellBehaviour* spell = child->GetComponent<SpellBehaviour>();
        if (!spell) continue;
        const glm::vec3 p = child->position();
        Entry e{0, static_cast<uint32_t>(i), spell};
        int32_t column = 0, row = 0;
        if (BinOf(p.x, p.z, column, row)) {
            e.bin = Pack(column, row);
            binned_.push_back(e);
        } else {
            unbinned_.push_back(e);
        }
    }
    std::sort(binned_.begin(), binned_.end(), [](const Entry& a, const Entry& b) {
        return a.bin != b.bin ? a.bin < b.bin : a.order < b.order;
    });
    hub_ = &hub;
    frame_ = Time::frameCount();
    childrenVersion_ = hub.childrenVersion();
    built_ = true;
}

const std::vector<SpellBehaviour*>& BoltIndex::Near(SceneObject& hub, const glm::vec3& at,
                                                    float radius) {
    if (!built_ || hub_ != &hub || frame_ != Time::frameCount() ||
        childrenVersion_ != hub.childrenVersion())
        Rebuild(hub);
    found_.assign(unbinned_.begin(), unbinned_.end());
    // A cell of margin on each side: the caller's own rounding can never put a spell it
    // would accept outside the bins read.
    const float reach = radius + 1;
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (BinOf(at.x - reach, at.z - reach, c0, r0) && BinOf(at.x + reach, at.z + reach, c1, r1)) {
        for (int32_t c = c0; c <= c1; ++c) {
            auto from = std::lower_bound(binned_.begin(), binned_.end(), Pack(c, r0),
                                         [](const Entry& e, int64_t key) { return e.bin < key; });
            for (auto it = from; it != binned_.end() && it->bin <= Pack(c, r1); ++it)
                found_.push_back(*it);
        }
    } else {
        found_.insert(found_.end(), binned_.begin(), binned_.end());  // no bins to read: all
    }
    std::sort(found_.begin(), found_.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
    result_.clear();
    for (const Entry& e : found_) result_.push_back(e.spell);
    return result_;
}

}  // namespace pm
