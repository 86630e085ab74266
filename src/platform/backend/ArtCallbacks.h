#pragma once

#include <functional>
#include <string>

#include "platform/Image.h"
#include "platform/Text.h"

namespace velmora {

/// Where a back-end gets its pixels and samples. The program wires these to the
/// game's art; the back-end only caches what they give.
struct ArtCallbacks {
    /// Paints picture `name` at exactly width x height pixels into the image; false when the
    /// picture is unknown or the size is refused. It may be called from several threads at
    /// once, for different images.
    std::function<bool(const std::string& name, int width, int height, Image& out)> renderPicture{};
    /// A boxWidth x boxHeight image of the text in its colour, glyphs `pixelHeight` tall.
    std::function<Image(const TextData& text, int boxWidth, int boxHeight, float pixelHeight)> renderText{};
    /// The samples of sound clip `name`; false when there is no such clip.
    std::function<bool(const std::string& name, PcmBuffer& out)> synthesizeSound{};
    /// True for a picture that is opaque white all over at any size: a back-end may fill the
    /// item's box with its tint instead of keeping a texture of it (a screen-sized backdrop
    /// would otherwise cost a screen of memory for each tint it is drawn in).
    std::function<bool(const std::string& name)> isPlainWhite{};
};

}  // namespace velmora
