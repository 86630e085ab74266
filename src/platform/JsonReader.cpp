/*
 * Turns JSON text into a JsonValue tree in one pass, keeping its own stack of open containers
 * instead of recursing. ReadDocument reads the root, then calls ReadNextInContainer until `_open`
 * is empty; each call closes the innermost container or reads one value, and ReadValue pushes a
 * frame when that value is itself a container. A null slot or node means the text is still checked
 * but nothing is stored. The methods share `_position`, and a false result means that Fail has set
 * `_error` and reading must stop.
 */
#include "platform/JsonReader.h"

#include <algorithm>
#include <charconv>

#include "platform/Utf8.h"

namespace velmora {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Writes the point as UTF-8, one to four bytes by size: U+20AC gives 0xE2 0x82 0xAC. Surrogates
// must be sorted out by the caller, since nothing here refuses them.
void AppendCodePoint(std::string& out, unsigned point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

JsonValue UnusableValue(std::string why) {
    JsonValue value;
    value.kind = JsonValue::Kind::Unusable;
    value.text = std::move(why);
    return value;
}

}  // namespace

std::optional<JsonValue> JsonReader::Read(std::string_view text, int keepDepth, std::string& error) {
    JsonReader reader(text, keepDepth);
    JsonValue root;
    if (!reader.ReadDocument(root)) {
        error = reader._error;
        return std::nullopt;
    }
    return root;
}

// The clamp bounds the kept tree whatever the caller asks: -1 becomes 0, where even the root's
// contents are skipped, and 99 becomes 16.
JsonReader::JsonReader(std::string_view text, int keepDepth)
    : _text(text), _keepDepth(static_cast<std::size_t>(std::clamp(keepDepth, 0, MAX_KEEP_DEPTH))) {}

bool JsonReader::ReadDocument(JsonValue& root) {
    SkipBlanks();
    if (!ReadValue(&root)) return false;
    while (!_open.empty()) {
        if (!ReadNextInContainer()) return false;
    }
    SkipBlanks();
    return AtEnd() || Fail("there is more after the end of the document");
}

/// One step inside the innermost open list or object: its close, or its next value.
bool JsonReader::ReadNextInContainer() {
    Frame& frame = _open.back();
    SkipBlanks();
    if (AtEnd()) return Fail("the text ends inside a list or an object");
    if (_text[_position] == (frame.object ? '}' : ']')) {
        ++_position;
        _open.pop_back();
        return true;
    }
    // `frame.empty` is what lets the first value come without a comma. After a comma the close is
    // no longer looked for, so `[1,]` fails in ReadValue.
    if (!frame.empty) {
        if (_text[_position] != ',') return Fail("a list or an object goes on without a comma");
        ++_position;
        SkipBlanks();
    }
    frame.empty = false;
    JsonValue* slot = nullptr;
    if (frame.object) {
        if (AtEnd() || _text[_position] != '"') return Fail("a member of an object has no quoted name");
        std::string name;
        bool wellFormed = true;
        if (!ReadString(name, wellFormed)) return false;
        SkipBlanks();
        if (AtEnd() || _text[_position] != ':') return Fail("a member's name is not followed by a colon");
        ++_position;
        SkipBlanks();
        if (frame.node != nullptr) {
            if (wellFormed) {
                // Pointers into `members` and `items` stay good while in use: a container gets its
                // next element only after the one before has closed, so its vector cannot grow
                // under an open child.
                slot = &frame.node->members.emplace_back(JsonMember{std::move(name), {}}).value;
            } else {
                // `slot` stays null, so the value after a bad name is still checked for syntax,
                // then dropped.
                frame.node->members.emplace_back(
                    JsonMember{Utf8::EscapeInvalid(name), UnusableValue("a value whose name is not UTF-8")});
            }
        }
    } else if (frame.node != nullptr) {
        slot = &frame.node->items.emplace_back();
    }
    // `frame` may be gone after this: the value may open a container of its own.
    return ReadValue(slot);
}

bool JsonReader::ReadValue(JsonValue* slot) {
    if (AtEnd()) return Fail("a value is missing at the end of the text");
    const char c = _text[_position];
    if (c == '{' || c == '[') {
        ++_position;
        JsonValue* node = slot;
        if (slot != nullptr) {
            slot->kind = c == '{' ? JsonValue::Kind::Object : JsonValue::Kind::Array;
            // `_open` holds only the enclosing containers here, so with a keepDepth of 1 the root
            // (size 0) keeps its contents and a list inside it (size 1) does not.
            if (_open.size() >= _keepDepth) {
                slot->contentsSkipped = true;
                node = nullptr;
            }
        }
        _open.push_back({node, c == '{', true});
        return true;
    }
    if (c == '"') {
        std::string text;
        bool wellFormed = true;
        if (!ReadString(text, wellFormed)) return false;
        if (slot != nullptr) {
            if (wellFormed) {
                slot->kind = JsonValue::Kind::String;
                slot->text = std::move(text);
            } else {
                *slot = UnusableValue("text that is not UTF-8");
            }
        }
        return true;
    }
    if (c == '-' || IsDigit(c)) return ReadNumber(slot);
    if (c == 't') return ReadLiteral("true", slot, JsonValue::Kind::Boolean, true);
    if (c == 'f') return ReadLiteral("false", slot, JsonValue::Kind::Boolean, false);
    if (c == 'n') return ReadLiteral("null", slot, JsonValue::Kind::Null, false);
    return Fail("something that is not a JSON value stands where a value should");
}

// Expects `_position` on the opening quote and leaves it after the closing one. Bad UTF-8 clears
// `wellFormed` and reading goes on; a false result is kept for broken syntax.
bool JsonReader::ReadString(std::string& out, bool& wellFormed) {
    ++_position;  // the opening quote
    while (!AtEnd()) {
        const auto byte = static_cast<unsigned char>(_text[_position]);
        if (byte == '"') {
            ++_position;
            return true;
        }
        if (byte == '\\') {
            ++_position;
            if (!ReadEscape(out, wellFormed)) return false;
            continue;
        }
        if (byte < 0x20) return Fail("text holds a control character that is not escaped");
        const std::size_t length = Utf8::SequenceLength(_text.substr(_position));
        if (length == 0) {
            wellFormed = false;
            // The bad byte is kept as it is, so a member's name still holds it when passed to
            // EscapeInvalid.
            out += static_cast<char>(byte);
            ++_position;
        } else {
            out.append(_text.substr(_position, length));
            _position += length;
        }
    }
    return Fail("the text ends inside quoted text");
}

bool JsonReader::ReadEscape(std::string& out, bool& wellFormed) {
    if (AtEnd()) return Fail("the text ends inside an escape");
    const char c = _text[_position++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail("text holds an unknown escape");
    }
    unsigned point = 0;
    if (!ReadHex4(point)) return false;
    if (point >= 0xDC00 && point <= 0xDFFF) {
        wellFormed = false;  // a low surrogate with no high one before it
        return true;
    }
    if (point >= 0xD800 && point <= 0xDBFF) {
        // substr shortens at the end of the text, so a high surrogate that ends it just fails the
        // comparison.
        if (_text.substr(_position, 2) != "\\u") {
            wellFormed = false;
            return true;
        }
        _position += 2;
        unsigned low = 0;
        if (!ReadHex4(low)) return false;
        // Both escapes are consumed by now, so a mismatched pair adds nothing to `out`.
        if (low < 0xDC00 || low > 0xDFFF) {
            wellFormed = false;
            return true;
        }
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendCodePoint(out, point);
    return true;
}

bool JsonReader::ReadHex4(unsigned& out) {
    if (_text.size() - _position < 4) return Fail("the text ends inside a \\u escape");
    const std::string_view digits = _text.substr(_position, 4);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 4, out, 16);
    // from_chars stops at the first character that is not a hex digit, so `12G4` parses as 0x12
    // but ends early and is refused.
    if (error != std::errc() || end != digits.data() + 4) return Fail("a \\u escape has no four hex digits");
    _position += 4;
    return true;
}

bool JsonReader::ReadNumber(JsonValue* slot) {
    const std::size_t start = _position;
    if (_text[_position] == '-') ++_position;
    const auto digits = [this] {
        const std::size_t first = _position;
        while (!AtEnd() && IsDigit(_text[_position])) ++_position;
        return _position - first;
    };
    if (AtEnd() || !IsDigit(_text[_position])) return Fail("a number has no digits");
    // A leading zero stands alone: in `01` the 1 is left over, and the caller fails on it.
    if (_text[_position] == '0') {
        ++_position;
    } else {
        digits();
    }
    // A fraction or an exponent clears this even when the value is whole, so `1.0` and `1e2` have
    // isInteger false.
    bool whole = true;
    if (!AtEnd() && _text[_position] == '.') {
        ++_position;
        if (digits() == 0) return Fail("a number has no digits after its point");
        whole = false;
    }
    if (!AtEnd() && (_text[_position] == 'e' || _text[_position] == 'E')) {
        ++_position;
        if (!AtEnd() && (_text[_position] == '+' || _text[_position] == '-')) ++_position;
        if (digits() == 0) return Fail("a number has no digits in its exponent");
        whole = false;
    }
    if (slot == nullptr) return true;
    slot->kind = JsonValue::Kind::Number;
    slot->text = std::string(_text.substr(start, _position - start));
    if (whole) {
        const char* begin = slot->text.data();
        const char* end = begin + slot->text.size();
        const auto [stop, error] = std::from_chars(begin, end, slot->integer);
        // An overflow such as 2^64 is reported by from_chars; the value stays a Number with its
        // literal, and isInteger is false.
        slot->isInteger = error == std::errc() && stop == end;
        if (!slot->isInteger) slot->integer = 0;
    }
    return true;
}

bool JsonReader::ReadLiteral(std::string_view word, JsonValue* slot, JsonValue::Kind kind, bool boolean) {
    // Only the word's own length is compared; in `trueish` the rest is left for the caller to fail
    // on.
    if (_text.substr(_position, word.size()) != word) return Fail("a word stands where a value should");
    _position += word.size();
    if (slot != nullptr) {
        slot->kind = kind;
        slot->boolean = boolean;
    }
    return true;
}

void JsonReader::SkipBlanks() {
    while (!AtEnd()) {
        const char c = _text[_position];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++_position;
    }
}

// Returns false so that callers can return it directly; the byte offset counts from 0.
bool JsonReader::Fail(std::string_view message) {
    _error = std::string(message) + " (at byte " + std::to_string(_position) + ")";
    return false;
}

// Counts brackets outside strings and checks no syntax. `[[1]]` with a maxDepth of 1 answers true
// at the second bracket, without reading further.
bool JsonReader::NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is stepped over, so an escaped quote does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace velmora
