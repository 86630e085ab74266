#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/backend/ScreenBox.h"

namespace velmora {

/// Bakes a picture and the pictures drawn right after it inside its box (a card's shadow, base
/// and face) into one image, so that a back-end copies a card once instead of once a layer.
/// A stack is a run of untinted, unfaded pictures, each inside the first one's box; the first
/// must be smaller than a quarter of the screen, so that a background never swallows the
/// table. Blending the baked image gives the pixels of drawing the layers one by one.
class LayerBaker {
public:
    /// A layer of a stack: its picture and where it lies in the baked image.
    struct Layer {
        std::string picture;
        ScreenBox box;  ///< relative to the stack's first box
    };

    /// One past the last item of the stack that starts at `first` (first + 1: no stack).
    /// `boxes` are the items' snapped boxes; `names` their picture names (empty for text).
    static std::size_t StackEnd(const DrawList& list, const std::vector<ScreenBox>& boxes,
                                const std::vector<const std::string*>& names, std::size_t first,
                                long long screenArea);
    /// The stack's layers, the first at the origin. Each layer's offset is rounded from the
    /// unsnapped places, so a stack moving by fractions of a pixel keeps one baked picture.
    static std::vector<Layer> Layers(const DrawList& list, const std::vector<ScreenBox>& boxes,
                                     const std::vector<const std::string*>& names, std::size_t first,
                                     std::size_t end);
    /// A name for the baked picture: the layers' pictures, places and sizes.
    static std::string Key(const std::vector<Layer>& layers);
    /// Paints `layer` over `into` (straight alpha, the "over" operator).
    static void Over(Image& into, const Image& layer, int atX, int atY);

private:
    static bool Plain(const DrawItem& item, const std::string* name);
};

}  // namespace velmora
