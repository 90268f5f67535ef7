// A stable ascending sort of items by an unsigned 32-bit key, in time linear in their number:
// one pass counts every byte of the keys, then one pass per byte that tells keys apart. For
// keys that arrive shuffled every frame, such as the boxes of a crowd, it spares a comparison
// sort its mispredicted branches.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pm {

// A float's bits as an unsigned number in the order of the floats: negatives below positives,
// -0 just below +0. NaN keys sort past the infinities of their sign.
inline uint32_t FloatSortBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// Sorts `items` by `key(item)`; `scratch` is working space, kept by the caller between calls.
template <typename T, typename KeyOf>
void RadixSortByKey(std::vector<T>& items, std::vector<T>& scratch, const KeyOf& key) {
    const size_t n = items.size();
    if (n < 2) return;
    std::array<std::array<uint32_t, 256>, 4> counts{};
    for (const T& item : items) {
        const uint32_t k = key(item);
        for (int b = 0; b < 4; ++b) ++counts[b][(k >> (8 * b)) & 0xFFu];
    }
    scratch.resize(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &scratch;
    for (int b = 0; b < 4; ++b) {
        std::array<uint32_t, 256>& count = counts[b];
        // A byte that every key shares leaves the order as it is.
        if (count[(key(items[0]) >> (8 * b)) & 0xFFu] == n) continue;
        uint32_t start = 0;
        for (uint32_t& c : count) {
            const uint32_t here = c;
            c = start;
            start += here;
        }
        for (const T& item : *from) (*to)[count[(key(item) >> (8 * b)) & 0xFFu]++] = item;
        std::swap(from, to);
    }
    if (from != &items) items.swap(*from);
}

}  // namespace pm
