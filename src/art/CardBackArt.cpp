/*
 * Paints the patterned card backs pixel by pixel. Field works out the area inside the margin, and
 * each design passes FillShaded a distance function for that area's outline and a colour function
 * for its pixels. The colour function starts from a radial gradient and mixes in lines, frame and
 * border by their coverage, so later mixes lie over earlier ones. Sizes scale with the layout's
 * unit, while coverage is measured in pixels to keep edges smooth.
 */
#include "art/CardBackArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/CardBody.h"
#include "art/CardLayout.h"
#include "art/Sdf.h"

namespace velmora {

namespace {

constexpr float INV_SQRT2 = 0.70710678f;
constexpr float SQRT2 = 1.41421356f;

// Linear in all four channels. t is not clamped, so callers keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct Complex {
    float re;
    float im;
};

// On a unit vector, squaring doubles the angle and Multiply adds two angles.
Complex Square(Complex z) {
    return {z.re * z.re - z.im * z.im, 2 * z.re * z.im};
}
Complex Multiply(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

/// How much a line `distance` pixels away with half-width `halfWidth` covers the pixel.
float LineCover(float distance, float halfWidth) {
    // The edge fades over one pixel: with a half-width of 1, cover is full up to distance 0.5 and
    // gone at 1.5.
    return std::clamp(halfWidth + 0.5f - distance, 0.0f, 1.0f);
}

/// Distance to the nearest multiple of `period`.
float Periodic(float value, float period) {
    const float t = value / period;
    // The cast truncates toward zero, so the signed half makes it round to the nearest on both
    // sides. For value 7 and period 4, t is 1.75, nearest is 2 and the distance is 1.
    const float nearest = static_cast<float>(static_cast<int>(t + (t >= 0 ? 0.5f : -0.5f)));
    return std::fabs(value - period * nearest);
}

/// The patterned field inside the white margin.
struct Field {
    Vector2 centre;
    Vector2 half;
    float radius;
    float unit;

    explicit Field(const Raster& raster) {
        const CardLayout layout(raster.Width(), raster.Height());
        unit = layout.Unit();
        const float margin = std::max(2.0f, layout.Size(4.5f));
        centre = {static_cast<float>(raster.Width()) * 0.5f, static_cast<float>(raster.Height()) * 0.5f};
        half = {centre.x - margin, centre.y - margin};
        // Takes off only part of the margin, so the field's corners stay rounder than a plain
        // inset of the card's outline would be.
        radius = std::max(1.0f, CardBody::CornerRadius(raster.Width(), raster.Height()) - margin * 0.6f);
    }
    float Distance(Vector2 p) const { return Sdf::RoundBox(p, centre, half, radius); }
    /// 0 at the centre, 1 at the corners.
    float Radial(Vector2 p) const {
        // Scaling by the half sizes makes this independent of the card's proportions: a corner
        // gives 1, the middle of a side about 0.71.
        const Vector2 q{(p.x - centre.x) / half.x, (p.y - centre.y) / half.y};
        return std::min(1.0f, Sdf::Length(q) / SQRT2);
    }
};

}  // namespace

void CardBackArt::Paint(Raster& raster, int design) {
    if (design == 0) {
        PaintLattice(raster);
    } else {
        PaintRosette(raster);
    }
}

void CardBackArt::PaintLattice(Raster& raster) {
    const Field field(raster);
    const Color deep{0.05f, 0.11f, 0.33f, 1};
    const Color bright{0.11f, 0.24f, 0.58f, 1};
    const Color line{0.50f, 0.66f, 0.96f, 1};
    const float period = 7.0f * field.unit;
    const float frameInset = 2.6f * field.unit;
    raster.FillShaded(
        raster.Whole(), [&](Vector2 p) { return field.Distance(p); },
        [&](Vector2 p) {
            const Vector2 q = p - field.centre;
            // Axes turned by 45 degrees, so lines of constant a or b run diagonally. The factor
            // keeps their spacing in pixels.
            const float a = (q.x + q.y) * INV_SQRT2;
            const float b = (q.x - q.y) * INV_SQRT2;
            const float lattice = std::max(LineCover(Periodic(a, period), 0.45f * field.unit),
                                           LineCover(Periodic(b, period), 0.45f * field.unit));
            // Half a period off in both directions puts a dot in the middle of each diamond.
            const float knot = LineCover(
                Sdf::Length({Periodic(a + period * 0.5f, period), Periodic(b + period * 0.5f, period)}),
                0.9f * field.unit);
            // The distance is negative within the field, so this is the depth in pixels from its
            // edge.
            const float inside = -field.Distance(p);
            const float frame = LineCover(std::fabs(inside - frameInset), 0.4f * field.unit);
            // 1 between the field's edge and the frame line, 0 further in; it masks the lattice
            // out of that band.
            const float border = std::clamp(frameInset - inside + 0.5f, 0.0f, 1.0f);
            const float radial = field.Radial(p);
            Color c = Mix(bright, deep, radial * std::sqrt(radial));
            c = Mix(c, line, (1 - border) * std::max(lattice * 0.55f, knot * 0.8f));
            c = Mix(c, deep, border * 0.6f);
            // Mixed last, so the darkened border does not dim the frame line.
            return Mix(c, line, frame);
        });
}

void CardBackArt::PaintRosette(Raster& raster) {
    const Field field(raster);
    const Color deep{0.25f, 0.02f, 0.07f, 1};
    const Color bright{0.50f, 0.08f, 0.16f, 1};
    const Color line{0.86f, 0.45f, 0.48f, 1};
    const Color gold = CardBody::GOLD;
    const float unit = field.unit;
    const float frameInset = 2.6f * unit;
    raster.FillShaded(
        raster.Whole(), [&](Vector2 p) { return field.Distance(p); },
        [&](Vector2 p) {
            // Measured in units from here on; the covers below multiply by unit to get back to
            // pixels.
            const Vector2 q = (p - field.centre) * (1 / unit);
            const float r = Sdf::Length(q);
            // Powers of the unit direction give sin(12a) and cos(4a) of its angle without atan2.
            const Complex z = r > 0 ? Complex{q.x / r, q.y / r} : Complex{1, 0};
            const Complex z4 = Square(Square(z));
            const Complex z12 = Multiply(Square(z4), z4);
            // Guilloche: rings whose radius ripples with the angle, in two interleaved families.
            const float ripple = 1.4f * z12.im * std::min(1.0f, r / 12);
            const float ringsA = LineCover(Periodic(r + ripple, 4.0f) * unit, 0.32f * unit);
            // The opposite ripple and a shift of half the 4-unit spacing set these rings between
            // the first family's.
            const float ringsB = LineCover(Periodic(r - ripple + 2.0f, 4.0f) * unit, 0.32f * unit);
            // Negative inside the flower, whose edge swings between 6.84 and 9.5 units; the
            // absolute cosine peaks eight times a turn, giving eight petals.
            const float petals = r - 9.5f * (0.72f + 0.28f * std::fabs(z4.re));
            const float medallion = LineCover(std::fabs(r - 13.0f) * unit, 0.55f * unit);
            const float inside = -field.Distance(p);
            const float frame = LineCover(std::fabs(inside - frameInset), 0.45f * unit);
            const float border = std::clamp(frameInset - inside + 0.5f, 0.0f, 1.0f);
            Color c = Mix(bright, deep, field.Radial(p));
            // The rings start at the medallion's radius, leaving the ground around the flower
            // plain.
            const float pattern = r < 13 ? 0 : std::max(ringsA, ringsB) * 0.5f;
            c = Mix(c, line, (1 - border) * pattern);
            c = Mix(c, Mix(gold, bright, std::clamp(r / 10, 0.0f, 1.0f) * 0.5f),
                    std::clamp(0.5f - petals * unit, 0.0f, 1.0f));
            c = Mix(c, gold, std::max(medallion, frame));
            // Scaled by 1 - frame so the darkening leaves the gold line alone.
            return Mix(c, deep, border * 0.5f * (1 - frame));
        });
}

}  // namespace velmora
