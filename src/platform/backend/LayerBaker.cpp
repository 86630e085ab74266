/*
 * Finds runs of pictures that can be blended into one image and supplies the steps for it.
 * StackEnd picks the range, Layers places its pictures relative to the first one, Key names the
 * result, and Over blends one layer at a time. No state is kept between calls; `list`, `boxes` and
 * `names` are parallel, with one entry per draw item.
 */
#include "platform/backend/LayerBaker.h"

#include <algorithm>
#include <cmath>

namespace velmora {

// Key records no colour, so a tinted picture must stay out or two tints would share one name.
bool LayerBaker::Plain(const DrawItem& item, const std::string* name) {
    return item.kind == DrawItem::Kind::Image && item.color == Color::White() && name && !name->empty();
}

std::size_t LayerBaker::StackEnd(const DrawList& list, const std::vector<ScreenBox>& boxes,
                                 const std::vector<const std::string*>& names, std::size_t first,
                                 long long screenArea) {
    const ScreenBox& outer = boxes[first];
    if (!Plain(list[first], names[first]) || outer.Empty() || outer.Area() * 4 > screenArea) return first + 1;
    std::size_t end = first + 1;
    // A box equal to its own intersection with `outer` lies wholly inside it. The first item that
    // fails ends the run, which keeps the drawing order.
    while (end < list.size() && Plain(list[end], names[end]) && !boxes[end].Empty() &&
           boxes[end].Intersection(outer) == boxes[end])
        ++end;
    return end;
}

std::vector<LayerBaker::Layer> LayerBaker::Layers(const DrawList& list, const std::vector<ScreenBox>& boxes,
                                                  const std::vector<const std::string*>& names,
                                                  std::size_t first, std::size_t end) {
    std::vector<Layer> layers;
    const PixelRect& outer = list[first].rect;
    for (std::size_t i = first; i < end; ++i) {
        // Places 10.4 and 12.8 snap to 10 and 13, but 10.6 and 13.0 snap to 11 and 13; the
        // unsnapped difference of 2.4 gives offset 2 both times.
        const PixelRect& rect = list[i].rect;
        layers.push_back(
            {*names[i],
             {static_cast<int>(std::lround(rect.x - outer.x)),
              static_cast<int>(std::lround(rect.y - outer.y)), boxes[i].width, boxes[i].height}});
    }
    return layers;
}

std::string LayerBaker::Key(const std::vector<Layer>& layers) {
    std::string key = "stack";
    for (const Layer& layer : layers) {
        key += '|' + layer.picture + '@' + std::to_string(layer.box.x) + ',' + std::to_string(layer.box.y) +
               ' ' + std::to_string(layer.box.width) + 'x' + std::to_string(layer.box.height);
    }
    return key;
}

void LayerBaker::Over(Image& into, const Image& layer, int atX, int atY) {
    // Clips the layer to `into`: with `atX` at -3, column 0 is painted from the layer's column 3.
    const int left = std::max(0, atX);
    const int top = std::max(0, atY);
    const int right = std::min(into.width, atX + layer.width);
    const int bottom = std::min(into.height, atY + layer.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint8_t* src = layer.Pixel(x - atX, y - atY);
            std::uint8_t* dst = into.Pixel(x, y);
            const int sa = src[3];
            if (sa == 0) continue;
            const int da = dst[3];
            if (sa == 255 || da == 0) {
                std::copy(src, src + 4, dst);
                continue;
            }
            // Straight alpha: out = src + dst * (1 - srcA), colours weighted by their alphas.
            const int under = da * (255 - sa);  // dst's weight, scaled by 255
            // Never zero here, since `sa` is above zero. White at alpha 128 over opaque black
            // gives 32640 + 32385 = 65025, so the colour becomes 128 and the alpha 255.
            const int outA255 = sa * 255 + under;
            for (int c = 0; c < 3; ++c)
                dst[c] =
                    static_cast<std::uint8_t>((src[c] * sa * 255 + dst[c] * under + outA255 / 2) / outA255);
            dst[3] = static_cast<std::uint8_t>((outA255 + 127) / 255);
        }
    }
}

}  // namespace velmora
