// The spell objects under the engine (bolts in flight and winding down, burning ground),
// binned by where they stand on the floor, so "which spells are near this cell" reads a few
// bins instead of every object. The bins are rebuilt on the first question after bolts may
// have moved (a new frame: they move in the physics phase) or after the engine gained or lost
// a child (a bolt fired during this frame's updates). Answers are candidates, a superset of
// what lies within the radius: the caller keeps its exact test.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace pm {

class SceneObject;
class SpellBehaviour;

class BoltIndex {
public:
    // Every spell object under `hub` whose floor position may lie within `radius` of `at`,
    // in the order they sit under the hub.
    const std::vector<SpellBehaviour*>& Near(SceneObject& hub, const glm::vec3& at, float radius);

private:
    struct Entry {
        int64_t bin;     // (column, row) of the bin, packed; sorted by it, then by `order`
        uint32_t order;  // place among the hub's children
        SpellBehaviour* spell;
    };

    void Rebuild(SceneObject& hub);
    static bool BinOf(float x, float z, int32_t& column, int32_t& row);

    const SceneObject* hub_ = nullptr;
    int64_t frame_ = 0;
    uint64_t childrenVersion_ = 0;
    bool built_ = false;
    std::vector<Entry> binned_;
    // Spells whose position has no bin (not finite, or far outside any arena): always asked.
    std::vector<Entry> unbinned_;
    std::vector<Entry> found_;
    std::vector<SpellBehaviour*> result_;
};

}  // namespace pm
