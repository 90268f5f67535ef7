// A game state as canonical JSON (sorted keys, no spaces) and its hash, so two runs can be
// compared in one line; and, when they differ, the first field that does.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pm {

class StateHash {
public:
    static std::string Canonical(const nlohmann::json& state);
    // 64-bit FNV-1a of the canonical text, as 16 hex digits.
    static std::string Of(const nlohmann::json& state);
    // The JSON pointer of the first field (in sorted-key order) where the two differ, with
    // both values; an empty string when they are equal.
    static std::string FirstDifference(const nlohmann::json& expected,
                                       const nlohmann::json& actual);
};

}  // namespace pm
