#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::Utf8 {

/// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4 bytes), or 0 when
/// it starts with a byte that begins no sequence, a cut-off sequence, an overlong form, a
/// surrogate or a code point past U+10FFFF. `text` must not be empty.
std::size_t SequenceLength(std::string_view text);

/// Whether all of `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

/// `text` with every byte that is not part of well-formed UTF-8 written as \xNN (two upper-case
/// hex digits), so that any bytes can go into a log line or a JSON answer and still be read.
std::string EscapeInvalid(std::string_view text);

}  // namespace velmora::Utf8
