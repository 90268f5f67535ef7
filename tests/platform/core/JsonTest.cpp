// Parsing bounded in depth, keys never written twice, and values quoted briefly in messages
// without walking them whole.
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace pm {
namespace {

// Builds depth brackets around inside: Nested(2) is "[[1]]". The value itself adds no level.
std::string Nested(int depth, const std::string& inside = "1") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Columns count from 1, and the reported one is the bracket that opens level 65. With {"a": in
// front, five characters are already one level, so the 64th bracket is too many, at column 5 + 64
// = 69. On the third line two spaces precede the brackets, giving 2 + 65 = 67.
TEST(JsonTest, TextIsRefusedPastTheDepthBoundWithItsPosition) {
    const struct {
        const char* what;
        std::string text;
        std::string error;  // "" when it parses
    } cases[] = {
        {"exactly the bound", Nested(MAX_JSON_DEPTH), ""},
        {"one past it", Nested(MAX_JSON_DEPTH + 1), "nested deeper than 64 at line 1, column 65"},
        {"objects count too", "{\"a\":" + Nested(MAX_JSON_DEPTH) + "}",
         "nested deeper than 64 at line 1, column 69"},
        {"on a later line", "\n\n  " + Nested(50000), "nested deeper than 64 at line 3, column 67"},
        {"brackets inside strings are text", "[\"" + std::string(1000, '[') + "\\\"[\"]", ""},
    };
    for (const auto& c : cases) {
        nlohmann::json out;
        std::optional<JsonError> error = ParseJson(c.text, out);
        if (c.error.empty()) {
            EXPECT_FALSE(error) << c.what << ": " << error->ToString();
        } else {
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(error->ToString(), c.error) << c.what;
        }
    }
}

TEST(JsonTest, AKeyWrittenTwiceInOneObjectIsRefused) {
    const struct {
        const char* text;
        const char* error;  // "" when it parses
    } cases[] = {
        {R"({"a":1,"a":2})", R"(the key "a" appears twice in one object)"},
        {R"({"a":1,"\u0061":2})", R"(the key "a" appears twice in one object)"},
        {R"({"x":{"b":1,"c":{"b":2},"b":3}})", R"(the key "b" appears twice in one object)"},
        {R"([{"a":1},{"a":2}])", ""},    // one per object
        {R"({"a":{"a":{"a":1}}})", ""},  // nested objects are objects of their own
    };
    for (const auto& c : cases) {
        nlohmann::ordered_json out;
        std::optional<JsonError> error = ParseJson(c.text, out);
        if (*c.error == 0) {
            EXPECT_FALSE(error) << c.text;
        } else {
            ASSERT_TRUE(error) << c.text;
            EXPECT_EQ(error->message, c.error) << c.text;
        }
    }
}

// The string is never closed, so the parser stops with 100000 characters in hand, and the message
// must not carry them all.
TEST(JsonTest, AParseErrorQuotesLittleOfWhatItStoppedIn) {
    nlohmann::json out;
    std::optional<JsonError> error = ParseJson("\"" + std::string(100000, 'x'), out);
    ASSERT_TRUE(error);
    EXPECT_LE(error->message.size(), 2 * MAX_QUOTED);
}

TEST(JsonTest, ExcerptsAreShortWholeWhenTheyFitAndCutAtACharacter) {
    const nlohmann::json small = nlohmann::json::parse(R"({"a":[1,2,{"b":"c"}],"d":null})");
    EXPECT_EQ(JsonExcerpt(small), R"({"a":[1,2,{"b":"c"}],"d":null})");
    const nlohmann::json deep = nlohmann::json::parse(Nested(MAX_JSON_DEPTH));
    // The full text is 64 + 1 + 64 = 129 characters. The excerpt keeps 64 + 1 + 12 of them and
    // adds three dots, 80 in all.
    EXPECT_EQ(JsonExcerpt(deep), std::string(64, '[') + "1" + std::string(12, ']') + "...");
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    EXPECT_EQ(JsonExcerpt(wide).size(), MAX_QUOTED);
    EXPECT_EQ(JsonExcerpt(nlohmann::json(std::string(1 << 20, 'y'))).size(), MAX_QUOTED);
    // A cut never splits a character: "é" is two bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";
    const std::string quoted = JsonQuote(accents);
    // At most, not exactly: the cut falls between two-byte characters, so the result may end a
    // byte short of the limit.
    EXPECT_LE(quoted.size(), MAX_QUOTED);
    EXPECT_EQ(quoted.substr(quoted.size() - 4), "...\"");
    // A cut text still has its closing quote after the dots and stays valid JSON. The parser
    // throws on broken UTF-8, so half a character would show here.
    EXPECT_NO_THROW(nlohmann::json::parse(quoted));
    EXPECT_EQ(JsonQuote("Muted"), "\"Muted\"");
    EXPECT_EQ(JsonQuote("a\"b\n"), R"("a\"b\n")");
}

}  // namespace
}  // namespace pm
