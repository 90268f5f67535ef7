#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

namespace pm {
namespace {

JsonError ErrorAt(const std::string& text, size_t byte, const std::string& what) {
    JsonError e;
    e.line = 1;
    e.column = 1;
    // nlohmann counts the byte that failed; point at it.
    size_t end = byte > 0 ? std::min(byte - 1, text.size()) : 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++e.line;
            e.column = 1;
        } else {
            ++e.column;
        }
    }
    // Keep the library's reason, drop its "[json.exception...] parse error at ..." prefix.
    size_t colon = what.rfind(": ");
    e.message = colon == std::string::npos ? what : what.substr(colon + 2);
    return e;
}

template <class J>
std::optional<JsonError> Parse(const std::string& text, J& out) {
    try {
        out = J::parse(text);
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        return ErrorAt(text, e.byte, e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e999) is reported as out of range, not as a
        // parse error, and carries no position.
        JsonError error;
        std::string what = e.what();
        size_t bracket = what.find("] ");
        error.message = bracket == std::string::npos ? what : what.substr(bracket + 2);
        return error;
    }
}

}  // namespace

std::string JsonError::ToString() const {
    if (line == 0) return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::optional<JsonError> ParseJson(const std::string& text, nlohmann::json& out) {
    return Parse(text, out);
}

std::optional<JsonError> ParseJson(const std::string& text, nlohmann::ordered_json& out) {
    return Parse(text, out);
}

}  // namespace pm
