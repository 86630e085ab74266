/*
 * Records each shared text, then lets any handler decide the outcome.
 */
#include "platform/ShareSheet.h"

namespace velmora {

ShareSheet::Outcome ShareSheet::Share(std::string_view text) {
    _shared.emplace_back(text);
    return _handler ? _handler(_shared.back()) : Outcome::Copied;
}

void ShareSheet::SetPageAddress(std::string_view address) {
    // With neither mark present, npos keeps the whole address.
    _pageAddress = std::string(address.substr(0, address.find_first_of("?#")));
}

}  // namespace velmora
