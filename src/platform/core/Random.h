// The process-wide random source: deterministic for a seed, so headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace pm {

class Random {
public:
    // Re-seeds the source; with a fixed seed set, that seed is used instead of `seed`.
    static void InitState(uint32_t seed);
    // Uniform float in [0, 1]; both ends can come out.
    static float Value();
    // Uniform integer in [lo, hi); returns lo when the range is empty.
    static int Range(int lo, int hi);
    // Uniform float in [lo, hi].
    static float Range(float lo, float hi);

    // --seed: every InitState takes this value instead of the one passed.
    static void SetFixedSeed(std::optional<uint32_t> seed);
    static std::optional<uint32_t> fixedSeed();

    // Raw 32-bit draw (xorshift128).
    static uint32_t NextUInt();
};

}  // namespace pm
