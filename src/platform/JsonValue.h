#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct JsonMember;

/// One JSON value as JsonReader reads it: a plain tree whose depth the reader bounds.
struct JsonValue {
    /// `Unusable` is text that is not UTF-8 (or a name that is not): the document is well
    /// formed, but the value cannot be kept.
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object, Unusable };

    Kind kind = Kind::Null;
    bool boolean = false;
    /// Number: whether the literal is a whole number (no fraction, no exponent) within 64 bits.
    bool isInteger = false;
    /// Array or Object deeper than the reader keeps: checked, but its contents are not here.
    bool contentsSkipped = false;
    std::int64_t integer = 0;
    /// String: its UTF-8 content. Number: its literal. Unusable: what is wrong with it.
    std::string text;
    std::vector<JsonValue> items;
    /// In the order of the text, a repeated name kept each time.
    std::vector<JsonMember> members;

    /// The last member named `name` (the one a reader of the whole text would keep), or null.
    const JsonValue* Find(std::string_view name) const;
    /// Whether this is a whole number within 32 bits; if so, it is put in `out`.
    bool ReadInt32(std::int32_t& out) const;
    /// A short description for log lines ("the number 1e400", "a list", "text"), never raw bytes.
    std::string Describe() const;
};

/// One member of an object: its name and its value.
struct JsonMember {
    std::string name;
    JsonValue value;
};

}  // namespace velmora
