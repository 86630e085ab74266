/*
 * Gives callers checked access to a parsed value: member lookup, a narrowed integer and a
 * description for logs. None of it changes the value.
 */
#include "platform/JsonValue.h"

#include <limits>

#include "platform/Utf8.h"

namespace velmora {

const JsonValue* JsonValue::Find(std::string_view name) const {
    // Searched from the back so that the last duplicate wins: `{"a":1,"a":2}` finds 2.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->name == name) return &member->value;
    }
    return nullptr;
}

// 2147483648 is refused, and `out` is left as it was.
bool JsonValue::ReadInt32(std::int32_t& out) const {
    if (kind != Kind::Number || !isInteger || integer < std::numeric_limits<std::int32_t>::min() ||
        integer > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(integer);
    return true;
}

std::string JsonValue::Describe() const {
    constexpr std::size_t LIMIT = 40;
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return boolean ? "true" : "false";
        case Kind::Number:
            // Number literals are ASCII, so the cut cannot split a character.
            return "the number " + (text.size() > LIMIT ? text.substr(0, LIMIT) + "..." : text);
        case Kind::String:
            return "text";
        case Kind::Array:
            return "a list";
        case Kind::Object:
            return "an object";
        case Kind::Unusable:
            return Utf8::EscapeInvalid(text);
    }
    return "a value";
}

}  // namespace velmora
