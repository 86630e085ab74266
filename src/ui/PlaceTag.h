#pragma once

#include <charconv>
#include <string>

#include "platform/Object.h"

namespace velmora::PlaceTag {

/// The pile number a place carries as its tag, or -1 when the tag is not a number.
inline int Of(const Object& place) {
    int value = -1;
    const std::string& tag = place.tag;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), value);
    return error == std::errc() && end == tag.data() + tag.size() ? value : -1;
}

}  // namespace velmora::PlaceTag
