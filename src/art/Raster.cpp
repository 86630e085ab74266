/*
 * Composites colours in a float buffer, four values per pixel and row by row, with red, green and
 * blue already multiplied by alpha. Fill overwrites the buffer, while the drawing methods lay new
 * ink over what is there, so their order matters. Values stay unrounded until ToImage divides the
 * alpha back out and writes 8-bit straight-alpha pixels. The buffer itself is left as it was, so
 * painting can go on afterwards.
 */
#include "art/Raster.h"

#include <cstddef>
#include <utility>

namespace velmora {

// Negative sizes become 0, which leaves an empty raster. `_pixels` is sized from the clamped
// members, so it must stay declared after them. The cast comes first so that the product is not
// computed in int. Every pixel starts fully transparent.
Raster::Raster(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0.0f) {}

void Raster::Fill(Color color) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        // Colour is stored multiplied by alpha: red 1 at alpha 0.5 is kept as 0.5.
        _pixels[i] = color.r * color.a;
        _pixels[i + 1] = color.g * color.a;
        _pixels[i + 2] = color.b * color.a;
        _pixels[i + 3] = color.a;
    }
}

void Raster::Blend(int x, int y, Color color, float coverage) {
    // Pixels off the raster are dropped, which lets DrawMask place a mask partly or wholly outside
    // it.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    BlendInto(&_pixels[(static_cast<std::size_t>(y) * _width + x) * 4], color, coverage);
}

void Raster::DrawMask(const Image& mask, int left, int top, Color color, bool upsideDown) {
    for (int my = 0; my < mask.height; ++my) {
        for (int mx = 0; mx < mask.width; ++mx) {
            // Reading both axes backwards gives a half turn; reversing only one would mirror the
            // label.
            const int sx = upsideDown ? mask.width - 1 - mx : mx;
            const int sy = upsideDown ? mask.height - 1 - my : my;
            const float coverage = mask.Pixel(sx, sy)[3] / 255.0f;
            if (coverage > 0) {
                Blend(left + mx, top + my, color, coverage);
            }
        }
    }
}

Color Raster::Fetch(const Image& image, int x, int y) {
    // Neighbours outside the image count as transparent, so the bilinear mix in DrawImage fades
    // out at the border instead of ending in a hard step.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* px = image.Pixel(x, y);
    const float a = px[3] / 255.0f;
    return {px[0] / 255.0f * a, px[1] / 255.0f * a, px[2] / 255.0f * a, a};
}

void Raster::DrawImage(const Image& image, Vector2 centre, float scale, float radians, float opacity) {
    if (image.Empty() || scale <= 0) {
        return;
    }
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Half the scaled diagonal, which bounds the image at any angle: 30 by 40 pixels at scale 1
    // reach 25 from the centre.
    const float reach =
        0.5f * scale * std::sqrt(static_cast<float>(image.width * image.width + image.height * image.height));
    const int x0 = std::max(0, static_cast<int>(centre.x - reach) - 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - reach) - 1);
    const int x1 = std::min(_width, static_cast<int>(centre.x + reach) + 2);
    const int y1 = std::min(_height, static_cast<int>(centre.y + reach) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Inverse-map the pixel centre into the image, whose pixel centres sit at +0.5.
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            // Turns the offset back by `radians`, undoes the scale and shifts to pixel indices.
            // Unturned at scale 1 in an image 4 wide, dx 0.5 gives 0.5 + 2 - 0.5 = 2, exactly on
            // pixel 2.
            const float u = (dx * c + dy * s) / scale + 0.5f * image.width - 0.5f;
            const float v = (-dx * s + dy * c) / scale + 0.5f * image.height - 0.5f;
            // Between -1 and the image size at least one of the four neighbours can still lie
            // inside; beyond that all are transparent.
            if (u < -1 || v < -1 || u > image.width || v > image.height) {
                continue;
            }
            // Floor rather than a plain cast, because u can be negative: -0.4 must give index -1
            // and fraction 0.6, not index 0 and fraction -0.4.
            const int iu = static_cast<int>(std::floor(u));
            const int iv = static_cast<int>(std::floor(v));
            const float fu = u - iu;
            const float fv = v - iv;
            const Color a = Fetch(image, iu, iv);
            const Color b = Fetch(image, iu + 1, iv);
            const Color cc = Fetch(image, iu, iv + 1);
            const Color d = Fetch(image, iu + 1, iv + 1);
            auto mix = [&](float pa, float pb, float pc, float pd) {
                return (pa * (1 - fu) + pb * fu) * (1 - fv) + (pc * (1 - fu) + pd * fu) * fv;
            };
            const float alpha = mix(a.a, b.a, cc.a, d.a) * opacity;
            if (alpha <= 0) {
                continue;
            }
            float* px = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
            const float keep = 1.0f - alpha;
            // The mixed colour already carries its alpha, so only `opacity` scales it; multiplying
            // by `alpha` as well would darken soft edges.
            px[0] = mix(a.r, b.r, cc.r, d.r) * opacity + px[0] * keep;
            px[1] = mix(a.g, b.g, cc.g, d.g) * opacity + px[1] * keep;
            px[2] = mix(a.b, b.b, cc.b, d.b) * opacity + px[2] * keep;
            px[3] = alpha + px[3] * keep;
        }
    }
}

Image Raster::ToImage() const {
    Image out(_width, _height);
    // Plain min and max, not std::clamp: this runs for every pixel of every picture.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
    };
    constexpr float CLEAR = 0.5f / 255.0f;  // below this, alpha rounds to 0
    constexpr float SOLID = 1.0f - CLEAR;   // above it, to 255
    bool anyClear = false;
    const float* px = _pixels.data();
    std::uint8_t* target = out.rgba.data();
    for (std::size_t i = 0; i < _pixels.size(); i += 4, px += 4, target += 4) {
        const float a = px[3];
        // Skipping these pixels also keeps the division below away from zero alpha.
        if (a < CLEAR) {
            anyClear = true;  // left zero
            continue;
        }
        // Most pixels are solid ink or paper, which need no division.
        const float unpremultiply = a > SOLID ? 1.0f : 1.0f / a;
        // A stored red of 0.25 at alpha 0.5 comes back as 0.5 and is written as 128.
        target[0] = byte(px[0] * unpremultiply);
        target[1] = byte(px[1] * unpremultiply);
        target[2] = byte(px[2] * unpremultiply);
        target[3] = byte(a);
    }
    if (anyClear) {
        BleedIntoClear(out);
    }
    return out;
}

void Raster::BleedIntoClear(Image& image) {
    // Clear pixels next to ink take the ink's colour, so straight-alpha filtering at draw time
    // does not pull dark fringes in from the black of empty pixels.
    // Only clear pixels change, and they weigh nothing as neighbours, so this works in place.
    const Image& source = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (source.Pixel(x, y)[3] != 0) {
                continue;
            }
            float sum[3] = {0, 0, 0};
            float weight = 0;
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) {
                    continue;
                }
                const std::uint8_t* n = source.Pixel(nx, ny);
                for (int k = 0; k < 3; ++k) {
                    // Each neighbour counts by its alpha: red 200 at alpha 255 beside red 100 at
                    // alpha 51 gives 56100 / 306, or 183.
                    sum[k] += n[k] * static_cast<float>(n[3]);
                }
                weight += n[3];
            }
            // With no inked neighbour the pixel stays black. Alpha stays 0 even when a colour is
            // written, so ink colour spreads one pixel and no further.
            if (weight > 0) {
                std::uint8_t* px = image.Pixel(x, y);
                for (int k = 0; k < 3; ++k) {
                    px[k] = static_cast<std::uint8_t>(std::lround(sum[k] / weight));
                }
            }
        }
    }
}

}  // namespace velmora
