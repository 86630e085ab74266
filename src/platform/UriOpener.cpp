/*
 * Records each requested URI, then hands it to the handler only if its scheme is allowed and it
 * holds no control character. A refused request leaves no sign beyond its record.
 */
#include "platform/UriOpener.h"

#include <array>
#include <cctype>

namespace velmora {

namespace {

constexpr std::array<std::string_view, 3> ALLOWED_SCHEMES{"market:", "mailto:", "https:"};

// Only `text` is lowered, so `prefix` must already be lower-case: "HTTPS:" matches "https:".
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::tolower(c) != prefix[i]) {
            return false;
        }
    }
    return true;
}

/// A control character could smuggle a second command or header past the system's opener.
bool HasControlCharacter(std::string_view uri) {
    for (char c : uri) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool UriOpener::AllowedScheme(std::string_view uri) {
    for (std::string_view scheme : ALLOWED_SCHEMES) {
        if (StartsWithIgnoringCase(uri, scheme)) {
            return true;
        }
    }
    return false;
}

void UriOpener::Open(std::string_view uri) {
    // Recorded before the checks, so Opened() also lists refused requests and those made while no
    // handler is set.
    _opened.emplace_back(uri);
    if (_handler && AllowedScheme(uri) && !HasControlCharacter(uri)) {
        _handler(_opened.back());
    }
}

}  // namespace velmora
