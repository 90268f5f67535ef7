/*
 * Appends quads and fans to shared vertex and index arrays, then has Extend() grow the last
 * command or open a new one. Draw order is call order, so only neighbours with equal sources
 * merge.
 */
#include "platform/backend/sdl/gl/UIDrawList.h"

namespace pm {

void UIDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// Must run after the new indices are appended: with 12 in the list, 6 of them new, a new command
// starts at 12 - 6 = 6.
void UIDrawList::Extend(const UISource& source, size_t indexCount) {
    if (!commands_.empty() && commands_.back().source == source) {
        commands_.back().indexCount += indexCount;
        return;
    }
    commands_.push_back({source, indices_.size() - indexCount, indexCount});
}

void UIDrawList::AddQuad(const UIQuad& q, const glm::vec4& color, const UISource& source) {
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({q.min, q.uvMin, color});
    vertices_.push_back({{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, color});
    vertices_.push_back({q.max, q.uvMax, color});
    vertices_.push_back({{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    Extend(source, 6);
}

void UIDrawList::AddFan(const UIQuad& q, const std::vector<glm::vec2>& fan, const glm::vec4& color,
                        const UISource& source) {
    if (fan.size() < 3) return;
    auto base = static_cast<uint32_t>(vertices_.size());
    for (const glm::vec2& f : fan)
        vertices_.push_back(
            {q.min + (q.max - q.min) * f, q.uvMin + (q.uvMax - q.uvMin) * f, color});
    size_t before = indices_.size();
    // n points make n - 2 triangles, so 5 give 9 indices; the last point is not joined back to the
    // second.
    for (uint32_t i = 1; i + 1 < fan.size(); ++i)
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    Extend(source, indices_.size() - before);
}

}  // namespace pm
