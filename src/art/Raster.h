#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Vector.h"

namespace velmora {

/// An area in pixel coordinates (y down), edges inclusive of partial pixels.
struct PixelBounds {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static PixelBounds Around(Vector2 centre, float halfWidth, float halfHeight) {
        return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
    }
};

/// A painting surface of premultiplied float RGBA. Shapes are given as signed distances in
/// pixels, sampled at pixel centres, and cover a pixel by how far its centre lies inside the
/// edge, which gives a one-pixel antialiased rim at any size. A distance may understate but
/// never overstate how far a point is from the edge.
class Raster {
public:
    Raster(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Fill(Color color);
    /// Paints source-over with `coverage` scaling the colour's alpha.
    void Blend(int x, int y, Color color, float coverage);
    /// Draws the alpha of `mask` as coverage of `color`, its top-left at (left, top); an
    /// upside-down mask is turned half a turn about its own centre.
    void DrawMask(const Image& mask, int left, int top, Color color, bool upsideDown = false);
    /// Draws `image` scaled by `scale` and turned by `radians` about its centre, which lands on
    /// `centre`; bilinear filtering.
    void DrawImage(const Image& image, Vector2 centre, float scale, float radians, float opacity = 1);
    Image ToImage() const;

    template <class Distance>
    void FillShape(PixelBounds bounds, const Distance& distance, Color color) {
        FillShaded(bounds, distance, [color](Vector2) { return color; });
    }

    /// Like FillShape, with a colour chosen per pixel by `shader(p)`.
    template <class Distance, class Shader>
    void FillShaded(PixelBounds bounds, const Distance& distance, const Shader& shader) {
        const int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)) - 1);
        const int x1 = std::min(_width, static_cast<int>(std::ceil(bounds.right)) + 1);
        const int y1 = std::min(_height, static_cast<int>(std::ceil(bounds.bottom)) + 1);
        for (int ty = y0; ty < y1; ty += TILE) {
            for (int tx = x0; tx < x1; tx += TILE) {
                FillTile(tx, ty, std::min(tx + TILE, x1), std::min(ty + TILE, y1), distance, shader);
            }
        }
    }

    PixelBounds Whole() const { return {0, 0, static_cast<float>(_width), static_cast<float>(_height)}; }

private:
    static constexpr int TILE = 8;

    /// Distances must never change faster than the distance to the true edge (1-Lipschitz),
    /// so one sample at a tile's middle tells whether the whole tile is clear of the edge.
    template <class Distance, class Shader>
    void FillTile(int x0, int y0, int x1, int y1, const Distance& distance, const Shader& shader) {
        const Vector2 middle{0.5f * static_cast<float>(x0 + x1), 0.5f * static_cast<float>(y0 + y1)};
        const float reach =
            0.5f *
            std::sqrt(static_cast<float>((x1 - x0 - 1) * (x1 - x0 - 1) + (y1 - y0 - 1) * (y1 - y0 - 1)));
        const float centre = distance(middle);
        if (centre >= reach + 0.5f) {
            return;
        }
        const bool solid = centre <= -reach - 0.5f;
        for (int y = y0; y < y1; ++y) {
            float* px = &_pixels[(static_cast<std::size_t>(y) * _width + x0) * 4];
            for (int x = x0; x < x1; ++x, px += 4) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float coverage = solid ? 1.0f : std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                if (coverage > 0) {
                    BlendInto(px, shader(p), coverage);
                }
            }
        }
    }

    /// Source-over of `color` at `coverage` onto one pixel known to lie on the raster.
    static void BlendInto(float* px, Color color, float coverage) {
        const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
        const float keep = 1.0f - alpha;
        px[0] = color.r * alpha + px[0] * keep;
        px[1] = color.g * alpha + px[1] * keep;
        px[2] = color.b * alpha + px[2] * keep;
        px[3] = alpha + px[3] * keep;
    }

    /// Premultiplied colour of a pixel of `image`, zero outside it.
    static Color Fetch(const Image& image, int x, int y);
    static void BleedIntoClear(Image& image);

    int _width;
    int _height;
    std::vector<float> _pixels;
};

}  // namespace velmora
