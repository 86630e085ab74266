#pragma once

#include <string>

#include "platform/Image.h"

namespace velmora {

/// Saves `image` as an RGBA PNG file; false if the image is empty or the file can't be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace velmora
