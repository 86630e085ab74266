#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonValue.h"

namespace velmora {

/// Reads JSON text from outside the game (stored files, settings) without trusting it.
/// - Nothing is walked recursively: nesting costs heap, bounded by the text's size, never stack.
/// - Lists and objects deeper than `keepDepth` (the document itself is depth 1) are checked but
///   their contents are not kept, so the tree handed back is never deeper than the caller's shape.
/// - A number that fits nothing (1e400, 2^64) is still a number, kept as its literal; text that
///   is not UTF-8, or a lone surrogate escape, is an Unusable value. Either way the rest of the
///   document is read: one bad value is the caller's to drop, not a damaged document.
/// - Anything that is not JSON at all (a syntax error, text after the document) is an error.
class JsonReader {
public:
    static constexpr int MAX_KEEP_DEPTH = 16;

    /// The document in `text`, or nothing with the reason in `error`.
    static std::optional<JsonValue> Read(std::string_view text, int keepDepth, std::string& error);
    /// Whether lists and objects in `text` nest deeper than `maxDepth`, judged by a scan that
    /// skips strings: a check for text handed on to a parser that recurses.
    static bool NestsDeeperThan(std::string_view text, int maxDepth);

private:
    struct Frame {
        JsonValue* node;  // null while skipping contents deeper than kept
        bool object;
        bool empty;
    };

    JsonReader(std::string_view text, int keepDepth);
    bool ReadDocument(JsonValue& root);
    bool ReadNextInContainer();
    bool ReadValue(JsonValue* slot);
    bool ReadString(std::string& out, bool& wellFormed);
    bool ReadEscape(std::string& out, bool& wellFormed);
    bool ReadHex4(unsigned& out);
    bool ReadNumber(JsonValue* slot);
    bool ReadLiteral(std::string_view word, JsonValue* slot, JsonValue::Kind kind, bool boolean);
    void SkipBlanks();
    bool AtEnd() const { return _position >= _text.size(); }
    bool Fail(std::string_view message);

    std::string_view _text;
    std::size_t _position = 0;
    std::size_t _keepDepth;
    std::vector<Frame> _open;
    std::string _error;
};

}  // namespace velmora
