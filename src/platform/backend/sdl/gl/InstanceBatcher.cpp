#include "platform/backend/sdl/gl/InstanceBatcher.h"

#include <algorithm>
#include <tuple>

namespace pm {

bool InstanceBatcher::Mirrored(const glm::mat4& world) {
    return glm::determinant(glm::mat3(world)) < 0.0f;
}

void InstanceBatcher::Group(const std::vector<MeshDraw>& draws, const std::vector<size_t>& singles,
                            const TextureOf& textureOf) {
    keyed_.clear();
    order_.clear();
    runs_.clear();
    for (size_t index : singles) {
        const MeshDraw& draw = draws[index];
        if (draw.material->blendMode != BlendMode::OPAQUE) continue;
        keyed_.push_back({draw.mesh.get(), textureOf(*draw.material), draw.material->lit,
                          Mirrored(draw.world), index});
    }
    auto key = [](const Keyed& k) { return std::tie(k.mesh, k.texture, k.lit, k.mirrored); };
    // Runs in the order their first draw comes, not by address: which of two runs meeting at
    // one depth shows must not change from run to run of the game.
    firsts_.clear();
    for (Keyed& k : keyed_) {
        auto at = std::find_if(firsts_.begin(), firsts_.end(),
                               [&](const Keyed* f) { return key(*f) == key(k); });
        if (at == firsts_.end()) at = firsts_.insert(firsts_.end(), &k);
        k.run = static_cast<size_t>(at - firsts_.begin());
    }
    std::stable_sort(keyed_.begin(), keyed_.end(),
                     [](const Keyed& a, const Keyed& b) { return a.run < b.run; });
    for (size_t i = 0; i < keyed_.size(); ++i) {
        if (i == 0 || keyed_[i].run != keyed_[i - 1].run)
            runs_.push_back({order_.size(), 0, keyed_[i].mirrored});
        order_.push_back(keyed_[i].index);
        ++runs_.back().count;
    }
}

}  // namespace pm
