/*
 * Draws interface shapes chosen by name, describing each as a signed distance in pixels that is
 * negative inside. Paint matches the name and fills plain white shapes directly through FillShape,
 * while stars and toggles go to their own methods, which use FillShaded where the colour varies.
 * Proportions follow the raster's shorter side, with pixel floors that keep thin parts visible in
 * tiny pictures. Where a picture has several layers, later fills cover earlier ones.
 */
#include "art/UiArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/Sdf.h"

namespace velmora {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Vector2 Centre(const Raster& raster) {
    return {static_cast<float>(raster.Width()) * 0.5f, static_cast<float>(raster.Height()) * 0.5f};
}

float Shorter(const Raster& raster) {
    return static_cast<float>(std::min(raster.Width(), raster.Height()));
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

bool UiArt::Paint(Raster& raster, std::string_view shape) {
    const Vector2 centre = Centre(raster);
    if (shape == "rect") {
        raster.Fill(Color::White());
    } else if (shape == "roundrect") {
        // The centre's coordinates equal half the width and height, so below it serves both as the
        // box's middle and as its half size, which makes the box fill the picture.
        const float radius = std::max(1.0f, 0.12f * Shorter(raster));
        raster.FillShape(
            raster.Whole(), [&](Vector2 p) { return Sdf::RoundBox(p, centre, centre, radius); },
            Color::White());
    } else if (shape == "frame") {
        // The outline that marks a chosen item: a rounded ring hugging the picture's edge.
        const float radius = std::max(1.0f, 0.12f * Shorter(raster));
        const float half = std::max(1.0f, 0.035f * Shorter(raster));
        raster.FillShape(
            raster.Whole(),
            [&](Vector2 p) { return std::fabs(Sdf::RoundBox(p, centre, centre, radius) + half) - half; },
            Color::White());
    } else if (shape == "circle") {
        // An ellipse filling the box; the scaled distance is exact for a circle and close for
        // a mild ellipse, which is all the antialiased rim needs.
        const float shorter = Shorter(raster) * 0.5f;
        raster.FillShape(
            raster.Whole(),
            [&](Vector2 p) {
                const Vector2 q{(p.x - centre.x) / centre.x, (p.y - centre.y) / centre.y};
                // Length 1 is the rim, and the factor turns the result back into pixels. In a 200
                // by 100 picture, a point 20 pixels inside the rim on the long axis has length 0.8
                // and reads as -10.
                return (Sdf::Length(q) - 1) * shorter;
            },
            Color::White());
    } else if (shape == "star" || shape == "star_outline") {
        PaintStar(raster, shape == "star");
    } else if (shape == "check") {
        const float size = Shorter(raster);
        const auto at = [&](float x, float y) { return centre + Vector2{x, y} * size; };
        raster.FillShape(
            raster.Whole(),
            [&](Vector2 p) {
                // The smaller distance joins the two strokes, which share the point (-0.1, 0.23)
                // so that the corner has no gap.
                return std::min(Sdf::Capsule(p, at(-0.3f, 0.02f), at(-0.1f, 0.23f), 0.08f * size),
                                Sdf::Capsule(p, at(-0.1f, 0.23f), at(0.31f, -0.22f), 0.08f * size));
            },
            Color::White());
    } else if (shape == "toggle_on" || shape == "toggle_off") {
        PaintToggle(raster, shape == "toggle_on");
    } else {
        // No fill has run on this path, so the raster is left as it was.
        return false;
    }
    return true;
}

float UiArt::Star(Vector2 p) {
    static const std::array<Vector2, 10> POINTS = [] {
        std::array<Vector2, 10> points{};
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Ten corners lie 36 degrees apart, starting straight up because y points down. Even
            // ones are tips at radius 1 and odd ones are notches at 0.45.
            const float angle = -PI / 2 + static_cast<float>(i) * PI / 5;
            const float r = i % 2 == 0 ? 1.0f : 0.45f;
            points[i] = {r * std::cos(angle), r * std::sin(angle)};
        }
        return points;
    }();
    // Slightly rounded points read as friendlier at small sizes.
    return Sdf::Polygon(p, POINTS) - 0.04f;
}

void UiArt::PaintStar(Raster& raster, bool filled) {
    // A star reaches a full radius up but only about 0.81 of it down, so it is lowered to look
    // centred. For a side of 100, the gaps above and below are about 6.5 and 8.5 pixels before
    // rounding, instead of 3 and 12.
    const Vector2 centre = Centre(raster) + Vector2{0, Shorter(raster) * 0.035f};
    const float radius = Shorter(raster) * 0.47f;
    // Star works at radius 1; multiplying the result by the radius restores pixels, which the
    // outline and rim widths rely on.
    const auto star = [&](Vector2 p) { return Star((p - centre) * (1 / radius)) * radius; };
    if (!filled) {
        const float half = std::max(0.75f, radius * 0.07f);
        raster.FillShape(
            raster.Whole(), [&](Vector2 p) { return std::fabs(star(p) + half) - half; }, Color::White());
        return;
    }
    const Color light{1.0f, 0.88f, 0.36f, 1};
    const Color deep{0.96f, 0.62f, 0.10f, 1};
    const Color rim{0.80f, 0.46f, 0.05f, 1};
    const float edge = std::max(0.75f, radius * 0.06f);
    raster.FillShaded(raster.Whole(), star, [&](Vector2 p) {
        const float t = std::clamp((p.y - centre.y) / radius * 0.5f + 0.5f, 0.0f, 1.0f);
        // A one-pixel ramp into the rim colour: with an edge of 2, a distance of -2.5 gives 0, -2
        // gives 0.5 and -1.5 gives 1.
        const float rimCover = std::clamp(star(p) + edge + 0.5f, 0.0f, 1.0f);
        return Mix(Mix(light, deep, t), rim, rimCover);
    });
}

void UiArt::PaintToggle(Raster& raster, bool on) {
    const Vector2 centre = Centre(raster);
    const float radius = std::min(centre.x, centre.y);
    const Color track = on ? Color{0.20f, 0.76f, 0.36f, 1} : Color{0.60f, 0.62f, 0.66f, 1};
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return Sdf::RoundBox(p, centre, centre, radius); }, track);
    const float knobRadius = radius * 0.82f;
    // The knob's centre sits one track radius from the end, sharing the centre of the rounded end.
    // A 200 by 100 picture puts it at x 150 when on and 50 when off.
    const Vector2 knob{on ? static_cast<float>(raster.Width()) - radius : radius, centre.y};
    // A soft shadow below the knob lifts it off the track.
    const Vector2 shadowCentre = knob + Vector2{0, radius * 0.08f};
    const float blur = std::max(1.0f, radius * 0.12f);
    raster.FillShaded(
        raster.Whole(), [&](Vector2 p) { return Sdf::Circle(p, shadowCentre, knobRadius + blur); },
        [&](Vector2 p) {
            // The shadow is full up to knobRadius - blur and reaches zero at knobRadius + blur,
            // exactly where the filled circle stops, so no hard edge shows.
            const float t =
                std::clamp((knobRadius + blur - Sdf::Length(p - shadowCentre)) / (2 * blur), 0.0f, 1.0f);
            return Color{0, 0, 0, 0.3f * t};
        });
    // Painted last so that it hides the shadow's middle and leaves only the soft border.
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return Sdf::Circle(p, knob, knobRadius); }, Color::White());
}

}  // namespace velmora
