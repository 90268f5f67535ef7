/*
 * Turns a state into one text and hashes that, so two runs can be compared by a short string;
 * Difference walks two states side by side to name the first spot where they part. Both rely on
 * nlohmann::json keeping object keys sorted, whatever order they were added in.
 */
#include "app/StateHash.h"

#include <cstdint>
#include <cstdio>

namespace pm {
namespace {

using Json = nlohmann::json;

// A null pointer stands for a key missing on that side, which reads differently from a JSON null,
// dumped as "null".
std::string Describe(const Json* value) {
    if (!value) return "absent";
    std::string text = value->dump();
    // A whole sub-object would bury the message; its pointer says enough.
    constexpr size_t MAX = 120;
    return text.size() > MAX ? text.substr(0, MAX) + "..." : text;
}

std::string Difference(const Json& a, const Json& b, const std::string& at) {
    if (a.is_object() && b.is_object()) {
        // nlohmann::json keeps keys sorted, so this walks both in the canonical order.
        auto ia = a.begin(), ib = b.begin();
        while (ia != a.end() || ib != b.end()) {
            // The smaller key has no partner on the other side. With recorded keys a, c and
            // replayed a, b, c the walk stops at b and reports it as recorded absent.
            if (ib == b.end() || (ia != a.end() && ia.key() < ib.key()))
                return at + "/" + ia.key() + ": recorded " + Describe(&*ia) + ", replayed absent";
            if (ia == a.end() || ib.key() < ia.key())
                return at + "/" + ib.key() + ": recorded absent, replayed " + Describe(&*ib);
            std::string d = Difference(*ia, *ib, at + "/" + ia.key());
            if (!d.empty()) return d;
            ++ia;
            ++ib;
        }
        return "";
    }
    if (a.is_array() && b.is_array()) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            std::string d = Difference(a[i], b[i], at + "/" + std::to_string(i));
            if (!d.empty()) return d;
        }
        // Lengths are looked at last, so a differing shared item is named before a missing one.
        if (a.size() != b.size())
            return at + ": recorded " + std::to_string(a.size()) + " items, replayed " +
                   std::to_string(b.size());
        return "";
    }
    if (a == b) return "";
    return (at.empty() ? std::string("(root)") : at) + ": recorded " + Describe(&a) +
           ", replayed " + Describe(&b);
}

}  // namespace

std::string StateHash::Canonical(const Json& state) {
    return state.dump();
}

std::string StateHash::Of(const Json& state) {
    uint64_t h = 14695981039346656037ull;
    // Read as unsigned, or bytes from 0x80 up could be sign-extended and disturb the upper bits of
    // the hash.
    for (unsigned char c : Canonical(state)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::string StateHash::FirstDifference(const Json& expected, const Json& actual) {
    return Difference(expected, actual, "");
}

}  // namespace pm
