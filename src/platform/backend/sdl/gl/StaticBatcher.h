// Merges opaque meshes that share a material and a parent and hold still into one world-space
// mesh per group, so a floor of hundreds of tiles is one draw. A renderer counts as still when
// it first appears and after STATIC_AFTER_FRAMES frames without a change of mesh or placement;
// one that changes leaves its batch at once and is drawn on its own until it settles again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/SceneCollector.h"

namespace pm {

class StaticBatcher {
public:
    // Half a second at 60 fps: long enough that a walking character does not flip back and
    // forth, short enough that dropped things join the floor's batch soon.
    static constexpr int STATIC_AFTER_FRAMES = 30;
    // A batch of one saves nothing.
    static constexpr size_t MIN_BATCH_SIZE = 2;

    struct Batch {
        std::shared_ptr<Material> material;
        // World-space vertices of every member; its revision grows with each rebuild.
        std::shared_ptr<Mesh> mesh;
        size_t memberCount = 0;
    };

    // Sorts this frame's opaque draws: those that join a batch are merged (rebuilt only when
    // the members or their data changed); the indices of the rest go to `singles`. Static
    // objects' meshes are merged by the same rule when their version changes, and otherwise
    // cost nothing however many they are; their batches take their place in the tree order.
    void Update(const std::vector<MeshDraw>& draws, const std::vector<StaticDraws>& statics,
                std::vector<size_t>& singles);
    void Update(const std::vector<MeshDraw>& draws, std::vector<size_t>& singles) {
        Update(draws, {}, singles);
    }

    // The batches of the last Update, in a stable order.
    const std::vector<const Batch*>& batches() const { return current_; }
    // Batches merged anew in the last Update.
    int rebuildCount() const { return rebuilds_; }

private:
    struct Tracked {
        glm::mat4 world;
        const Mesh* mesh;
        uint64_t revision;
        int stableFrames;
        uint64_t seenFrame;
    };
    struct Member {
        const void* id;
        const Mesh* mesh;
        uint64_t revision;
        glm::mat4 world;
        bool operator==(const Member&) const = default;
    };
    struct Group {
        Batch batch;
        std::vector<Member> members;                 // what the batch was built from
        std::vector<size_t> pending;                 // this frame's still draws
        std::vector<std::shared_ptr<Mesh>> sources;  // keeps member meshes from being reused
        uint64_t seenFrame = 0;
    };
    using GroupKey = std::pair<const void*, const Material*>;
    // The batches of one static object, as of its version.
    struct Fixed {
        uint64_t version = 0;
        uint64_t seenFrame = 0;
        std::vector<Group> groups;  // in the order their first members come
    };
    // A place in the frame's order of batches: a group of moving draws, or a static object.
    struct Slot {
        GroupKey key{nullptr, nullptr};
        const Fixed* fixed = nullptr;
    };

    bool IsStill(const MeshDraw& draw);
    void Rebuild(Group& group, const std::vector<MeshDraw>& draws);
    const Fixed& UpdateFixed(const StaticDraws& statics);

    uint64_t frame_ = 0;
    int rebuilds_ = 0;
    std::unordered_map<const void*, Tracked> tracked_;
    std::map<GroupKey, Group> groups_;
    std::unordered_map<const void*, Fixed> fixed_;
    std::vector<Slot> seen_;  // this frame's groups, first come first
    std::vector<const Batch*> current_;
};

}  // namespace pm
