// Sorts the meshes drawn one by one into runs that one instanced draw call each can take:
// the same mesh, texture and lighting, and the same winding (a mirrored placement shows its
// back faces to the camera otherwise). Placement and colour go with each instance, so a
// hundred bolts, each with a material of its own colour, are one run.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/backend/sdl/gl/SceneCollector.h"

namespace pm {

class Texture;

class InstanceBatcher {
public:
    struct Run {
        size_t first = 0;  // into order()
        size_t count = 0;
        bool mirrored = false;
    };
    // What a material samples; materials that sample the same picture may share a run.
    using TextureOf = std::function<const Texture*(const Material&)>;

    // The opaque draws among `singles` (indices into `draws`); blended ones are left out, as
    // they must be drawn back to front one by one.
    void Group(const std::vector<MeshDraw>& draws, const std::vector<size_t>& singles,
               const TextureOf& textureOf);

    // Indices into the draws, run after run; within a run in the order they came.
    const std::vector<size_t>& order() const { return order_; }
    const std::vector<Run>& runs() const { return runs_; }

    // A placement that turns the mesh inside out, so its front faces wind the other way.
    static bool Mirrored(const glm::mat4& world);

private:
    struct Keyed {
        const Mesh* mesh;
        const Texture* texture;
        bool lit;
        bool mirrored;
        size_t index;
        size_t run = 0;  // its run's place, by the run's first draw
    };
    std::vector<Keyed> keyed_;
    std::vector<const Keyed*> firsts_;  // each run's first draw
    std::vector<size_t> order_;
    std::vector<Run> runs_;
};

}  // namespace pm
