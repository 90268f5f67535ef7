// Parsing JSON text with a readable error (line and column), bounded in depth, and quoting
// parsed values in messages at a bounded length. Sources that map records include
// <nlohmann/json.hpp> themselves; this header stays light.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

struct JsonError {
    int line = 0;  // 0 when the fault has no position (a number out of range)
    int column = 0;
    std::string message;
    std::string ToString() const;
};

// No format the game reads nests anywhere near this; deeper text is refused before it is
// parsed, so nothing that walks a parsed value can run out of stack.
inline constexpr int MAX_JSON_DEPTH = 64;
// The most of a value or a name a message quotes.
inline constexpr size_t MAX_QUOTED = 80;

// Parses `text` into `out`; on failure returns the error and leaves `out` untouched. Text
// nested deeper than MAX_JSON_DEPTH and an object with a key twice are errors too.
std::optional<JsonError> ParseJson(const std::string& text, nlohmann::json& out);
// Parses `text` keeping key order (for formats where order matters).
std::optional<JsonError> ParseJson(const std::string& text, nlohmann::ordered_json& out);

// The value as JSON text, cut to at most `limit` characters ("..." marks a cut); built
// without recursion, and without ever writing the whole of a large value.
std::string JsonExcerpt(const nlohmann::json& value, size_t limit = MAX_QUOTED);
std::string JsonExcerpt(const nlohmann::ordered_json& value, size_t limit = MAX_QUOTED);
// A name or text in double quotes, escaped as JSON and cut the same way.
std::string JsonQuote(std::string_view text, size_t limit = MAX_QUOTED);

}  // namespace pm
