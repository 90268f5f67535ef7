#include "platform/core/Json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace pm {
namespace {

void Cut(std::string& text, size_t limit);

// Line and column (from 1) of byte `at`.
JsonError At(const std::string& text, size_t at, std::string message) {
    JsonError e;
    e.line = 1;
    e.column = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++e.line;
            e.column = 1;
        } else {
            ++e.column;
        }
    }
    e.message = std::move(message);
    return e;
}

JsonError ErrorAt(const std::string& text, size_t byte, const std::string& what) {
    // nlohmann counts the byte that failed; point at it. Keep the library's reason, drop its
    // "[json.exception...] parse error at ..." prefix.
    size_t colon = what.rfind(": ");
    JsonError e = At(text, byte > 0 ? byte - 1 : 0,
                     colon == std::string::npos ? what : what.substr(colon + 2));
    // The library quotes the whole token it last read, which may be most of the text.
    Cut(e.message, 2 * MAX_QUOTED);
    return e;
}

// The first bracket that opens a level deeper than MAX_JSON_DEPTH, outside strings.
std::optional<JsonError> CheckDepth(const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) {
                // Said as "nested deeper than 64 at line 1, column 30".
                JsonError e = At(text, i, "");
                e.message = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " at line " +
                            std::to_string(e.line) + ", column " + std::to_string(e.column);
                e.line = e.column = 0;
                return e;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Builds the value as the library's own reader does, and refuses an object that has a key
// twice (which would silently keep the last). Keys of the objects still open are kept.
template <class J>
class StrictReader {
public:
    explicit StrictReader(J& out) : dom_(out, true) {}
    std::optional<std::string> duplicate;

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(typename J::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(typename J::number_float_t v, const typename J::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(typename J::string_t& v) { return dom_.string(v); }
    bool binary(typename J::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        open_.emplace_back();
        return dom_.start_object(n);
    }
    bool key(typename J::string_t& k) {
        if (!open_.empty() && !open_.back().insert(k).second) {
            duplicate = k;
            return false;  // stops the parse
        }
        return dom_.key(k);
    }
    bool end_object() {
        if (!open_.empty()) open_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        return dom_.parse_error(position, token, e);
    }

private:
    nlohmann::detail::json_sax_dom_parser<J> dom_;
    std::vector<std::set<std::string>> open_;
};

template <class J>
std::optional<JsonError> Parse(const std::string& text, J& out) {
    if (auto deep = CheckDepth(text)) return deep;
    try {
        J value;
        StrictReader<J> reader(value);
        const bool complete = J::sax_parse(text, &reader);
        if (reader.duplicate) {
            JsonError error;
            error.message =
                "the key " + JsonQuote(*reader.duplicate) + " appears twice in one object";
            return error;
        }
        if (!complete) {
            JsonError error;
            error.message = "not a complete JSON text";
            return error;
        }
        out = std::move(value);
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
        Cut(error.message, 2 * MAX_QUOTED);
        return error;
    }
}

// Cuts `text` to `limit` characters at a UTF-8 boundary, "..." marking the cut.
void Cut(std::string& text, size_t limit) {
    if (text.size() <= limit) return;
    size_t keep = limit > 3 ? limit - 3 : 0;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text.resize(keep);
    text += "...";
}

template <class J>
std::string Scalar(const J& value, size_t limit) {
    if (value.is_string()) return JsonQuote(value.template get_ref<const std::string&>(), limit);
    return value.dump(-1, ' ', false, J::error_handler_t::replace);
}

template <class J>
std::string Excerpt(const J& root, size_t limit) {
    struct Open {
        const J* node;
        typename J::const_iterator next;
    };
    std::vector<Open> stack;
    std::string out;
    auto begin = [&](const J& v) {
        if (!v.is_structured()) return void(out += Scalar(v, limit));
        out += v.is_object() ? '{' : '[';
        stack.push_back({&v, v.cbegin()});
    };
    begin(root);
    while (!stack.empty() && out.size() <= limit) {
        Open& top = stack.back();
        if (top.next == top.node->cend()) {
            out += top.node->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (top.next != top.node->cbegin()) out += ',';
        if (top.node->is_object()) out += JsonQuote(top.next.key(), limit) + ":";
        const J& child = *top.next;
        ++top.next;
        begin(child);  // may grow the stack, so `top` is not used after this
    }
    Cut(out, limit);
    return out;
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

std::string JsonExcerpt(const nlohmann::json& value, size_t limit) {
    return Excerpt(value, limit);
}

std::string JsonExcerpt(const nlohmann::ordered_json& value, size_t limit) {
    return Excerpt(value, limit);
}

std::string JsonQuote(std::string_view text, size_t limit) {
    auto quote = [](std::string_view t) {
        return nlohmann::json(std::string(t))
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    if (text.size() + 2 <= limit) {
        std::string whole = quote(text);
        if (whole.size() <= limit) return whole;
    }
    // Only as much as can show: a long text is never escaped whole.
    size_t keep = std::min(text.size(), limit > 5 ? limit - 5 : 0);
    while (keep > 0 && keep < text.size() &&
           (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    std::string quoted = quote(text.substr(0, keep));
    quoted.insert(quoted.size() - 1, "...");
    Cut(quoted, limit);
    return quoted;
}

}  // namespace pm
