// Command-line helpers the size-taking benchmarks share.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// A comma-separated list of whole numbers, each within [lo, hi]; false on anything else or
// an empty list.
inline bool ParseList(const char* text, std::vector<int>& out, int lo, int hi) {
    out.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || v < lo || v > hi) return false;
        out.push_back(static_cast<int>(v));
    }
    return !out.empty();
}

}  // namespace bench
