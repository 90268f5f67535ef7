#include "platform/backend/sdl/gl/StaticBatcher.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/Log.h"

namespace pm {

bool StaticBatcher::IsStill(const MeshDraw& draw) {
    auto [it, added] = tracked_.try_emplace(draw.id);
    Tracked& t = it->second;
    uint64_t revision = draw.mesh->revision();
    if (added) {
        // Level geometry appears all at once and never moves: batch it from its first frame
        // instead of drawing hundreds of tiles one by one until they have proved still.
        t = {draw.world, draw.mesh.get(), revision, STATIC_AFTER_FRAMES, frame_};
        return true;
    }
    t.seenFrame = frame_;
    if (t.world != draw.world || t.mesh != draw.mesh.get() || t.revision != revision) {
        t.world = draw.world;
        t.mesh = draw.mesh.get();
        t.revision = revision;
        t.stableFrames = 0;
        return false;
    }
    if (t.stableFrames < STATIC_AFTER_FRAMES) ++t.stableFrames;
    return t.stableFrames >= STATIC_AFTER_FRAMES;
}

void StaticBatcher::Update(const std::vector<MeshDraw>& draws,
                           const std::vector<StaticDraws>& statics, std::vector<size_t>& singles) {
    ++frame_;
    rebuilds_ = 0;
    current_.clear();
    GroupKey lastKey{nullptr, nullptr};
    Group* last = nullptr;  // neighbours in the tree mostly share a group
    size_t nextStatic = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        for (; nextStatic < statics.size() && statics[nextStatic].at <= i; ++nextStatic)
            seen_.push_back({{}, &UpdateFixed(statics[nextStatic])});
        const MeshDraw& draw = draws[i];
        bool still = IsStill(draw);
        if (!still || draw.material->blendMode != BlendMode::OPAQUE) {
            singles.push_back(i);
            continue;
        }
        GroupKey key{draw.group, draw.material.get()};
        if (!last || key != lastKey) {
            last = &groups_[key];
            lastKey = key;
        }
        if (last->seenFrame != frame_) {
            last->seenFrame = frame_;
            last->pending.clear();
            seen_.push_back({key, nullptr});
        }
        last->pending.push_back(i);
    }
    for (; nextStatic < statics.size(); ++nextStatic)
        seen_.push_back({{}, &UpdateFixed(statics[nextStatic])});

    // In the order the groups first come in the scene, not the map's order of addresses: where
    // two batches meet at one depth (the floor and its border), the one drawn first wins, and
    // that must not change from run to run.
    for (const Slot& slot : seen_) {
        if (slot.fixed) {
            for (const Group& group : slot.fixed->groups) current_.push_back(&group.batch);
            continue;
        }
        auto it = groups_.find(slot.key);
        Group& group = it->second;
        if (group.pending.size() < MIN_BATCH_SIZE) {
            singles.insert(singles.end(), group.pending.begin(), group.pending.end());
            groups_.erase(it);
            continue;
        }
        bool same = group.members.size() == group.pending.size();
        for (size_t k = 0; same && k < group.pending.size(); ++k) {
            const MeshDraw& d = draws[group.pending[k]];
            same = group.members[k] == Member{d.id, d.mesh.get(), d.mesh->revision(), d.world};
        }
        if (!same) Rebuild(group, draws);
        group.batch.material = draws[group.pending.front()].material;
        current_.push_back(&group.batch);
    }
    seen_.clear();
    std::erase_if(groups_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
    std::erase_if(fixed_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });

    // Forget renderers that are gone, so their ids may come back as new ones.
    std::erase_if(tracked_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

const StaticBatcher::Fixed& StaticBatcher::UpdateFixed(const StaticDraws& statics) {
    Fixed& fixed = fixed_[statics.id];
    fixed.seenFrame = frame_;
    if (fixed.version == statics.version && fixed.version != 0) return fixed;
    fixed.version = statics.version;
    fixed.groups.clear();
    // Grouped as moving draws are (parent and material), each group one batch however small.
    const std::vector<MeshDraw>& draws = *statics.draws;
    std::map<GroupKey, size_t> index;
    for (size_t i = 0; i < draws.size(); ++i) {
        GroupKey key{draws[i].group, draws[i].material.get()};
        auto [it, added] = index.try_emplace(key, fixed.groups.size());
        if (added) fixed.groups.emplace_back();
        fixed.groups[it->second].pending.push_back(i);
    }
    for (Group& group : fixed.groups) {
        Rebuild(group, draws);
        group.batch.material = draws[group.pending.front()].material;
    }
    return fixed;
}

void StaticBatcher::Rebuild(Group& group, const std::vector<MeshDraw>& draws) {
    ++rebuilds_;
    if (!group.batch.mesh) group.batch.mesh = std::make_shared<Mesh>("Static Batch");
    Mesh& out = *group.batch.mesh;
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.colors.clear();
    out.triangles.clear();
    group.members.clear();
    group.sources.clear();
    for (size_t index : group.pending) {
        const MeshDraw& d = draws[index];
        const Mesh& mesh = *d.mesh;
        group.members.push_back({d.id, d.mesh.get(), mesh.revision(), d.world});
        group.sources.push_back(d.mesh);
        if (!mesh.IsValid()) {
            Log::Warning("malformed mesh \"" + mesh.name + "\" left out of a static batch");
            continue;
        }
        auto base = static_cast<uint32_t>(out.vertices.size());
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.world));
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            out.vertices.push_back(glm::vec3(d.world * glm::vec4(mesh.vertices[v], 1.0f)));
            glm::vec3 n = mesh.normals.empty() ? glm::vec3(0.0f) : normalMatrix * mesh.normals[v];
            // A zero normal tells the shader to leave the vertex unlit.
            out.normals.push_back(glm::dot(n, n) > 0.0f ? glm::normalize(n) : n);
            out.uv.push_back(mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[v]);
            out.colors.push_back(mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[v]);
        }
        // A mirrored placement turns the winding over; turn it back so culling keeps it.
        bool mirrored = glm::determinant(glm::mat3(d.world)) < 0.0f;
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
            if (mirrored) std::swap(b, c);
            out.triangles.insert(out.triangles.end(), {base + a, base + b, base + c});
        }
    }
    group.batch.memberCount = group.pending.size();
    out.RecalculateBounds();  // marks the mesh changed, so the GPU copy is replaced
}

}  // namespace pm
