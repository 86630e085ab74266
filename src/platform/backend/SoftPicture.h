#pragma once

#include <string_view>

namespace velmora {

/// The table's felt and wood have no edge to keep sharp: a back-end may paint them at fewer
/// pixels than they cover, or copy a size of them it holds stretched to another, and they look
/// the same.
inline bool IsSoftPicture(std::string_view name) {
    return name.starts_with("background/");
}

}  // namespace velmora
