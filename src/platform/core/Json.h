// Parsing JSON text with a readable error (line and column). Sources that map records
// include <nlohmann/json.hpp> themselves; this header stays light.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace pm {

struct JsonError {
    int line = 0;  // 0 when the fault has no position (a number out of range)
    int column = 0;
    std::string message;
    std::string ToString() const;
};

// Parses `text` into `out`; on failure returns the error and leaves `out` untouched.
std::optional<JsonError> ParseJson(const std::string& text, nlohmann::json& out);
// Parses `text` keeping key order (for formats where order matters).
std::optional<JsonError> ParseJson(const std::string& text, nlohmann::ordered_json& out);

}  // namespace pm
