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
    std::stable_sort(keyed_.begin(), keyed_.end(),
                     [&](const Keyed& a, const Keyed& b) { return key(a) < key(b); });
    for (size_t i = 0; i < keyed_.size(); ++i) {
        if (i == 0 || key(keyed_[i]) != key(keyed_[i - 1]))
            runs_.push_back({order_.size(), 0, keyed_[i].mirrored});
        order_.push_back(keyed_[i].index);
        ++runs_.back().count;
    }
}

}  // namespace pm
