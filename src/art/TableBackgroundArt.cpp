/*
 * Computes each pixel of an opaque table background from its position alone. Paint picks a recipe
 * by design number: three cloths that differ in two colours and a noise seed, or the wood. Each
 * recipe gives FillShaded a distance of -1 everywhere, so the whole picture is covered, and a
 * colour function that mixes a base colour, multiplies in noise and darkens towards the corners
 * through Vignette.
 */
#include "art/TableBackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/HashNoise.h"

namespace velmora {

namespace {

constexpr float INV_SQRT2 = 0.70710678f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Scale(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, 1};
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// 0 at the centre of the picture, 1 in its corners.
float Vignette(const Raster& raster, Vector2 p) {
    const float cx = static_cast<float>(raster.Width()) * 0.5f;
    const float cy = static_cast<float>(raster.Height()) * 0.5f;
    const float qx = (p.x - cx) / cx;
    const float qy = (p.y - cy) / cy;
    // In a corner qx and qy are both 1 in size, so the root is the square root of 2 and the factor
    // brings it to 1; the middle of a side gives about 0.71.
    return std::sqrt(qx * qx + qy * qy) * INV_SQRT2;
}

}  // namespace

void TableBackgroundArt::Paint(Raster& raster, int design) {
    switch (design) {
        case 0:
            PaintCloth(raster, {0.15f, 0.47f, 0.27f, 1}, {0.04f, 0.20f, 0.11f, 1}, 11);
            break;
        case 1:
            PaintCloth(raster, {0.13f, 0.22f, 0.44f, 1}, {0.03f, 0.06f, 0.16f, 1}, 23);
            break;
        case 2:
            PaintCloth(raster, {0.46f, 0.10f, 0.17f, 1}, {0.16f, 0.03f, 0.06f, 1}, 37);
            break;
        // Any number outside 0 to 2 lands here, so an unknown design still yields a fully painted
        // picture.
        default:
            PaintWood(raster);
            break;
    }
}

void TableBackgroundArt::PaintCloth(Raster& raster, Color centre, Color edge, unsigned seed) {
    // Mottling patches scale with the shorter side: 900 pixels give 100 pixels per noise step. The
    // floor of 1 keeps the divisions below from dividing by zero.
    const float mottle = static_cast<float>(std::max(std::min(raster.Width(), raster.Height()), 1)) / 9.0f;
    raster.FillShaded(
        raster.Whole(), [](Vector2) { return -1.0f; },
        [&](Vector2 p) {
            const Color base = Mix(centre, edge, SmoothStep(0.15f, 1.05f, Vignette(raster, p)));
            // Three scales of grain: single fibres, short fibre clumps, and a broad soft mottling.
            const auto x = static_cast<std::int32_t>(p.x);
            const auto y = static_cast<std::int32_t>(p.y);
            const float fibre = HashNoise::Unit(x, y, seed) - 0.5f;
            const float clump = HashNoise::Value(p.x * 0.4f, p.y * 0.4f, seed + 1) - 0.5f;
            const float broad = HashNoise::Value(p.x / mottle, p.y / mottle, seed + 2) - 0.5f;
            return Scale(base, 1.0f + 0.05f * fibre + 0.06f * clump + 0.07f * broad);
        });
}

void TableBackgroundArt::PaintWood(Raster& raster) {
    const Color dark{0.13f, 0.085f, 0.055f, 1};
    const Color light{0.27f, 0.175f, 0.11f, 1};
    const float span = static_cast<float>(std::max(std::min(raster.Width(), raster.Height()), 1));
    raster.FillShaded(
        raster.Whole(), [](Vector2) { return -1.0f; },
        [&](Vector2 p) {
            const float gx = p.x / span;
            const float gy = p.y / span;
            // Growth rings: bands across the board, bent by slow noise so they meander.
            const float warp = 1.6f * HashNoise::Value(gx * 2.5f, gy * 9.0f, 51) +
                               0.5f * HashNoise::Value(gx * 7, gy * 25, 52);
            // The warp is added before the factor of 2 pi, so it shifts the rings in whole cycles;
            // 26 cycles fit in the shorter side.
            const float band = 0.5f + 0.5f * std::sin((gy * 26.0f + warp) * 2 * std::numbers::pi_v<float>);
            const float streak = HashNoise::Value(p.x * 0.02f, p.y * 0.7f, 53) - 0.5f;
            const float fibre =
                HashNoise::Unit(static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y), 54) - 0.5f;
            // Cubing narrows the light part of each ring: a band of 0.5 counts only as 0.125.
            const Color grain = Mix(dark, light, 0.35f + 0.45f * band * band * band + 0.35f * streak);
            const float vignette = 1.0f - 0.55f * SmoothStep(0.2f, 1.1f, Vignette(raster, p));
            return Scale(grain, vignette * (1.0f + 0.05f * fibre));
        });
}

}  // namespace velmora
