// xorshift128: small, fast and identical on every platform.
#include "platform/core/Random.h"

namespace pm {
namespace {

struct RandomState {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    std::optional<uint32_t> fixedSeed;
};

RandomState& State() {
    static RandomState s;
    return s;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    RandomState& s = State();
    if (s.fixedSeed) seed = *s.fixedSeed;
    // Spread the seed over the four words so nearby seeds give unrelated sequences.
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    if ((s.x | s.y | s.z | s.w) == 0) s.w = 88675123;  // the all-zero state would stick
}

uint32_t Random::NextUInt() {
    RandomState& s = State();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::Value() {
    // 23 bits over their maximum: 0 and 1 are both reachable, steps are exact in a float.
    constexpr uint32_t MASK = 0x7FFFFF;
    return static_cast<float>(NextUInt() & MASK) / static_cast<float>(MASK);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

void Random::SetFixedSeed(std::optional<uint32_t> seed) {
    State().fixedSeed = seed;
}
std::optional<uint32_t> Random::fixedSeed() {
    return State().fixedSeed;
}

}  // namespace pm
