/*
 * Checks what the JSON reader accepts, how it stores values and how it refuses malformed input. A
 * read gives either a value or nothing plus an error message, and the depth argument limits how
 * far nested contents are stored, not how far they are checked. Text that is valid JSON but not
 * valid Unicode does not fail the read: it comes back as an unusable value.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonReader.h"

namespace velmora {
namespace {

// On a failed read this records a test failure and returns a default value, so the caller carries
// on without touching an empty optional.
JsonValue ReadOk(const std::string& text, int keepDepth = JsonReader::MAX_KEEP_DEPTH) {
    std::string error;
    auto value = JsonReader::Read(text, keepDepth, error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value.value_or(JsonValue{});
}

TEST(JsonReaderTest, TextIsDecodedAndOnlyWellFormedUtf8Kept) {
    struct Case {
        const char* what;
        std::string text;
        JsonValue::Kind kind;
        std::string content;
    };
    // Raw literals pass their backslashes on to the reader, while the "\x" ones hold the bytes
    // themselves. The pair d83c, dca1 joins to U+1F0A1, four bytes in UTF-8. For an unusable
    // value, `text` holds the reason instead of the content.
    const Case cases[] = {
        {"plain escapes", R"("a\"\\\/\b\f\n\r\t")", JsonValue::Kind::String, "a\"\\/\b\f\n\r\t"},
        {"a \\u escape and a surrogate pair", R"("\u00e9\ud83c\udca1")", JsonValue::Kind::String,
         "\xc3\xa9\xf0\x9f\x82\xa1"},
        {"raw UTF-8", "\"\xe2\x99\xa0\"", JsonValue::Kind::String, "\xe2\x99\xa0"},
        {"a lone high surrogate", R"("\ud800")", JsonValue::Kind::Unusable, "text that is not UTF-8"},
        {"a lone low surrogate", R"("x\udc00")", JsonValue::Kind::Unusable, "text that is not UTF-8"},
        {"a high surrogate before a letter", R"("\ud800\u0041")", JsonValue::Kind::Unusable,
         "text that is not UTF-8"},
        {"a stray byte", "\"\xff\"", JsonValue::Kind::Unusable, "text that is not UTF-8"},
        {"an overlong slash", "\"\xc0\xaf\"", JsonValue::Kind::Unusable, "text that is not UTF-8"},
        {"an encoded surrogate", "\"\xed\xa0\x80\"", JsonValue::Kind::Unusable, "text that is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JsonValue value = ReadOk(c.text);
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_EQ(value.text, c.content);
    }
}

TEST(JsonReaderTest, NumbersKeepTheirLiteralAndAreWholeOnlyWithin64Bits) {
    struct Case {
        const char* text;
        bool isInteger;
        long long integer;
    };
    // One past either 64-bit limit is no longer whole, and `integer` then stays 0. A fraction or
    // exponent rules it out too, even for 2.0. The literal is kept, so 1e400, too large for a
    // double, is still a number.
    const Case cases[] = {{"0", true, 0},
                          {"-0", true, 0},
                          {"-9223372036854775808", true, INT64_MIN},
                          {"9223372036854775807", true, INT64_MAX},
                          {"9223372036854775808", false, 0},
                          {"18446744073709551615", false, 0},
                          {"1e400", false, 0},
                          {"2.0", false, 0},
                          {"-1E-2", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue value = ReadOk(c.text);
        ASSERT_EQ(value.kind, JsonValue::Kind::Number);
        EXPECT_EQ(value.text, c.text);
        EXPECT_EQ(value.isInteger, c.isInteger);
        EXPECT_EQ(value.integer, c.integer);
    }
}

TEST(JsonReaderTest, AnythingThatIsNotJsonIsAnError) {
    // Covers empty input, missing or extra punctuation, incomplete numbers and words, bad escapes,
    // a raw control character, trailing text and unclosed brackets.
    for (const char* text :
         {"",        " ",         "[1,]",        "{,}",   R"({"a" 1})", R"({"a":})", "{1:2}",   "01",
          "1.",      "-",         "1e",          "+1",    "tru",        "nul",       R"("abc)", "\"a\x01\"",
          R"("\q")", R"("\u12")", R"("\u12G4")", "[1] x", "[1",         "{\"a\":1",  "]",       "'a'"}) {
        std::string error;
        EXPECT_FALSE(JsonReader::Read(text, 4, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonReaderTest, DepthCostsNoStackAndDeepContentsAreCheckedButNotKept) {
    // The outer object is depth 1, so its direct members are stored, but the contents of
    // containers at depth 3 are not.
    const JsonValue kept = ReadOk(R"({"a":[1,[2,[3]]],"b":{"c":{}}})", 2);
    ASSERT_EQ(kept.members.size(), 2u);
    const JsonValue& a = kept.members[0].value;  // depth 2: kept
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_FALSE(a.contentsSkipped);
    EXPECT_EQ(a.items[0].integer, 1);
    EXPECT_EQ(a.items[1].kind, JsonValue::Kind::Array);  // depth 3: checked, not kept
    EXPECT_TRUE(a.items[1].contentsSkipped);
    EXPECT_TRUE(a.items[1].items.empty());
    EXPECT_EQ(kept.Find("b")->Find("c")->Describe(), "an object");

    // A reader that called itself for each level would run out of stack here. The two failing
    // reads show that syntax is still checked below the kept depth.
    const int levels = 1'000'000;
    const std::string deep = std::string(levels, '[') + std::string(levels, ']');
    EXPECT_EQ(ReadOk(deep, 1).kind, JsonValue::Kind::Array);
    std::string error;
    EXPECT_FALSE(JsonReader::Read(deep + "]", 1, error).has_value());
    EXPECT_FALSE(JsonReader::Read(std::string(levels, '{'), 1, error).has_value());
}

TEST(JsonReaderTest, OfANameGivenTwiceFindTakesTheLast) {
    const JsonValue value = ReadOk(R"({"k":1,"k":"two","\u006b":3})");
    EXPECT_EQ(value.members.size(), 3u);
    EXPECT_EQ(value.Find("k")->integer, 3);
    EXPECT_EQ(value.Find("missing"), nullptr);
}

}  // namespace
}  // namespace velmora
