/*
 * Draws white icons by name from signed distance functions, with no stored pictures. Paint maps
 * each pixel into a unit box centred on the origin with y down, Distance picks the function for
 * the name, and the result is scaled back to pixels for the fill. Within an icon, min joins parts
 * and max with a negated shape cuts a hole. An unknown name is recognised by a huge distance, so a
 * new icon needs just its function and a line in Distance.
 */
#include "art/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/Sdf.h"

namespace velmora {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float STROKE = 0.07f;
// Larger than any distance an icon can give near its box, so it marks an unknown name and also
// serves as the starting value for a running min.
constexpr float NOT_AN_ICON = 1e9f;

}  // namespace

bool IconArt::Paint(Raster& raster, std::string_view icon) {
    // One sample at the origin is enough to test the name, and an unknown one returns before the
    // raster is touched.
    if (Distance(icon, {0, 0}) >= NOT_AN_ICON) {
        return false;
    }
    // The shorter side is the unit, so icons keep their proportions and are centred in a picture
    // that is not square. At 96 x 64 the size is 64, and a point 16 pixels right of the centre is
    // sampled at x = 0.25.
    const float size = static_cast<float>(std::min(raster.Width(), raster.Height()));
    const Vector2 centre{static_cast<float>(raster.Width()) * 0.5f,
                         static_cast<float>(raster.Height()) * 0.5f};
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return Distance(icon, (p - centre) * (1 / size)) * size; },
        Color::White());
    return true;
}

float IconArt::Distance(std::string_view icon, Vector2 p) {
    if (icon == "new") return Plus(p);
    if (icon == "undo") return Undo(p);
    // Negating x mirrors the undo arrow from left to right, so any change to Undo changes both
    // icons.
    if (icon == "redo") return Undo({-p.x, p.y});
    if (icon == "settings") return Gear(p);
    if (icon == "help") return Question(p);
    if (icon == "sound") return Speaker(p);
    if (icon == "sound_waves") return Waves(p);
    if (icon == "leaderboard") return Trophy(p);
    if (icon == "stats") return Bars(p);
    if (icon == "more") return Grid(p);
    if (icon == "menu") return Lines(p);
    if (icon == "close") return Cross(p);
    if (icon == "hint") return Bulb(p);
    if (icon == "daily") return Calendar(p);
    return NOT_AN_ICON;
}

float IconArt::Plus(Vector2 p) {
    return std::min(Sdf::Capsule(p, {-0.3f, 0}, {0.3f, 0}, 0.075f),
                    Sdf::Capsule(p, {0, -0.3f}, {0, 0.3f}, 0.075f));
}

float IconArt::Undo(Vector2 p) {
    // An arc sweeping from the top round the right side, with its head pointing left at the top.
    const Vector2 centre{0.05f, 0.05f};
    const float radius = 0.29f;
    // With y down, angles grow clockwise: the arc starts at the top, passes the right at 0 and the
    // bottom at PI / 2, and ends at the lower left. Its start, (0.05, 0.05 - 0.29) = (0.05,
    // -0.24), is the middle of the arrowhead's back edge, so centre, radius and HEAD must move
    // together.
    const float arc = Sdf::Arc(p, centre, radius, -PI / 2, 0.78f * PI, STROKE);
    static constexpr std::array<Vector2, 3> HEAD{{{-0.24f, -0.24f}, {0.05f, -0.4f}, {0.05f, -0.08f}}};
    return std::min(arc, Sdf::Polygon(p, HEAD) - 0.02f);
}

float IconArt::Gear(Vector2 p) {
    constexpr int TEETH = 8;
    const float sector = 2 * PI / TEETH;
    const float angle = std::atan2(p.y, p.x);
    // Turns the point back by the nearest multiple of 45 degrees, so a single tooth on the x axis
    // stands for all eight. A point at 100 degrees is nearest to 90 and is tested at 10.
    const float nearest = sector * std::round(angle / sector);
    const Vector2 local = Sdf::Rotate(p, -nearest);
    const float tooth = Sdf::RoundBox(local, {0.34f, 0}, {0.09f, 0.075f}, 0.025f);
    const float body = std::min(Sdf::Circle(p, {0, 0}, 0.31f), tooth);
    // The tooth starts at x = 0.25, well inside the disc of 0.31, so it joins firmly. The hole is
    // cut after that union.
    return std::max(body, -Sdf::Circle(p, {0, 0}, 0.12f));
}

float IconArt::Question(Vector2 p) {
    const float hook = Sdf::Arc(p, {0, -0.16f}, 0.19f, PI, 2.25f * PI, 0.08f);
    // The end of the hook is computed from the arc's own centre, radius and end angle, about
    // (0.13, -0.03), so the neck starts exactly there. Changing the arc means changing these
    // numbers too.
    const Vector2 hookEnd{0.19f * std::cos(2.25f * PI), -0.16f + 0.19f * std::sin(2.25f * PI)};
    const float neck = Sdf::Capsule(p, hookEnd, {0, 0.08f}, 0.08f);
    const float stem = Sdf::Capsule(p, {0, 0.08f}, {0, 0.13f}, 0.08f);
    const float dot = Sdf::Circle(p, {0, 0.34f}, 0.085f);
    return std::min({hook, neck, stem, dot});
}

float IconArt::Speaker(Vector2 p) {
    static constexpr std::array<Vector2, 4> CONE{
        {{-0.22f, -0.11f}, {0.0f, -0.32f}, {0.0f, 0.32f}, {-0.22f, 0.11f}}};
    const float cone = Sdf::Polygon(p, CONE) - 0.025f;
    // The box ends at x = -0.19, past the cone's back at -0.22, so the two overlap.
    const float box = Sdf::RoundBox(p, {-0.3f, 0}, {0.11f, 0.11f}, 0.03f);
    return std::min(cone, box);
}

float IconArt::Waves(Vector2 p) {
    // The centre lies on the cone's mouth in Speaker, at x = 0, so the waves fit to the speaker's
    // right when both pictures are laid over each other at the same size.
    const Vector2 centre{0.0f, 0};
    const float near = Sdf::Arc(p, centre, 0.2f, -0.27f * PI, 0.27f * PI, 0.055f);
    const float far = Sdf::Arc(p, centre, 0.36f, -0.29f * PI, 0.29f * PI, 0.055f);
    return std::min(near, far);
}

float IconArt::Trophy(Vector2 p) {
    // The bowl is the lower half of a slightly tall ellipse below the rim.
    const Vector2 q{p.x, (p.y + 0.36f) / 1.35f};
    const float bowl = std::max(Sdf::Circle(q, {0, 0}, 0.25f) * 1.0f, -0.36f - p.y);
    const float rim = Sdf::RoundBox(p, {0, -0.37f}, {0.27f, 0.035f}, 0.02f);
    // Each handle is a half circle bulging outwards: the left one runs through PI and the right
    // one through 0.
    const float handles = std::min(Sdf::Arc(p, {-0.24f, -0.22f}, 0.11f, 0.5f * PI, 1.5f * PI, 0.04f),
                                   Sdf::Arc(p, {0.24f, -0.22f}, 0.11f, -0.5f * PI, 0.5f * PI, 0.04f));
    const float stem = Sdf::RoundBox(p, {0, 0.1f}, {0.05f, 0.12f}, 0.01f);
    const float plinth = Sdf::RoundBox(p, {0, 0.24f}, {0.13f, 0.04f}, 0.02f);
    const float base = Sdf::RoundBox(p, {0, 0.34f}, {0.21f, 0.06f}, 0.025f);
    return std::min({bowl, rim, handles, stem, plinth, base});
}

float IconArt::Bars(Vector2 p) {
    const float floor = 0.36f;
    float d = Sdf::Capsule(p, {-0.4f, floor + 0.04f}, {0.4f, floor + 0.04f}, 0.035f);
    const std::array<float, 3> heights{0.32f, 0.56f, 0.78f};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const float x = -0.25f + 0.25f * static_cast<float>(i);
        const float top = floor - heights[i];
        // A box is given by its centre and half size, so the height is halved around the middle.
        // The first bar has its top at 0.36 - 0.32 = 0.04, its centre at 0.2 and a half height of
        // 0.16.
        d = std::min(d, Sdf::RoundBox(p, {x, (top + floor) * 0.5f}, {0.085f, (floor - top) * 0.5f}, 0.03f));
    }
    return d;
}

float IconArt::Grid(Vector2 p) {
    // Folding the point into one quadrant makes one box appear as four. The tile starts at 0.19 -
    // 0.14 = 0.05, which leaves a gap of 0.1 between neighbours.
    const Vector2 folded{std::fabs(p.x), std::fabs(p.y)};
    return Sdf::RoundBox(folded, {0.19f, 0.19f}, {0.14f, 0.14f}, 0.05f);
}

float IconArt::Lines(Vector2 p) {
    // Three rounded strokes one above the other: the sign phones give a menu of more commands.
    constexpr float HALF_WIDTH = 0.3f;
    constexpr float SPACING = 0.22f;
    float d = NOT_AN_ICON;
    for (const float y : {-SPACING, 0.0f, SPACING})
        d = std::min(d, Sdf::Capsule(p, {-HALF_WIDTH, y}, {HALF_WIDTH, y}, 0.055f));
    return d;
}

float IconArt::Bulb(Vector2 p) {
    // A round glass narrowing to a neck, over two bands of the screw base.
    const float glass = Sdf::Circle(p, {0, -0.1f}, 0.24f);
    static constexpr std::array<Vector2, 4> NECK{
        {{-0.16f, 0.05f}, {0.16f, 0.05f}, {0.1f, 0.2f}, {-0.1f, 0.2f}}};
    const float bulb = std::min(glass, Sdf::Polygon(p, NECK));
    // Cutting a circle smaller by STROKE leaves a glass wall of that thickness. It is cut after
    // the neck is joined, so the neck's top edge does not show inside the glass.
    const float hollow = std::max(bulb, -(Sdf::Circle(p, {0, -0.1f}, 0.24f - STROKE)));
    const float bands = std::min(Sdf::Capsule(p, {-0.1f, 0.28f}, {0.1f, 0.28f}, 0.04f),
                                 Sdf::Capsule(p, {-0.06f, 0.37f}, {0.06f, 0.37f}, 0.04f));
    return std::min(hollow, bands);
}

float IconArt::Cross(Vector2 p) {
    return std::min(Sdf::Capsule(p, {-0.27f, -0.27f}, {0.27f, 0.27f}, STROKE),
                    Sdf::Capsule(p, {-0.27f, 0.27f}, {0.27f, -0.27f}, STROKE));
}

float IconArt::Calendar(Vector2 p) {
    // A page of a wall calendar: its frame, the filled band at the top, two rings and one day marked.
    const float frame = std::abs(Sdf::RoundBox(p, {0, 0.04f}, {0.3f, 0.27f}, 0.05f)) - STROKE / 2;
    // The band's top, -0.15 - 0.08 = -0.23, is also the top edge of the frame's box. The rings run
    // from -0.32 to -0.2 and so cross that edge.
    const float band = Sdf::RoundBox(p, {0, -0.15f}, {0.3f, 0.08f}, 0.03f);
    const float rings = std::min(Sdf::Capsule(p, {-0.14f, -0.32f}, {-0.14f, -0.2f}, 0.045f),
                                 Sdf::Capsule(p, {0.14f, -0.32f}, {0.14f, -0.2f}, 0.045f));
    const float day = Sdf::RoundBox(p, {0.1f, 0.13f}, {0.07f, 0.06f}, 0.02f);
    return std::min({frame, band, rings, day});
}

}  // namespace velmora
