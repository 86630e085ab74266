/*
 * Builds the court panel from signed distance shapes, painted back to front: the panel with its
 * frame and rule, an upright half, the same half mirrored, then the medallion over the middle.
 * Positions are design units that the layout converts to pixels, while the crowns are described in
 * a unit box and scaled. Shapes are joined with min and cut with max, and a negative distance
 * means inside. Later layers cover earlier ones, so the order of the calls matters.
 */
#include "art/CourtPanelArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/CardBody.h"
#include "art/RankArt.h"
#include "art/Sdf.h"

namespace velmora {

namespace {

// The panel's edges and the centre below depend on each other: (17 + 67) / 2 = 42 and (14 + 104) /
// 2 = 59. Moving an edge without CENTRE_X or CENTRE_Y would put the crowns, letters and medallion
// off the panel's middle.
constexpr float PANEL_LEFT = 17;
constexpr float PANEL_RIGHT = 67;
constexpr float PANEL_TOP = 14;
constexpr float PANEL_BOTTOM = 104;
constexpr float CROWN_Y = 24.5f;
constexpr float CROWN_SIZE = 17;
constexpr float LETTER_Y = 40.5f;
constexpr float LETTER_CAP = 15;
constexpr float MEDALLION = 5.5f;
constexpr float CORNER_PIP_INSET = 7;
constexpr float CENTRE_X = 42;
constexpr float CENTRE_Y = 59;

// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b. It does not clamp, so callers
// keep t within 0 to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void CourtPanelArt::Paint(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit,
                          Color ink) {
    // The panel fills its whole area and must come first. The medallion comes last because it
    // hides the middle of the gold rule.
    PaintPanel(raster, layout, suit, ink);
    PaintHalf(raster, layout, rank, suit, ink, false);
    PaintHalf(raster, layout, rank, suit, ink, true);
    PaintMedallion(raster, layout, suit, ink);
}

void CourtPanelArt::PaintPanel(Raster& raster, const CardLayout& layout, SuitShapes::Suit suit, Color ink) {
    const Color light{1.0f, 0.985f, 0.95f, 1};
    const Color tint =
        SuitShapes::IsRed(suit) ? Color{0.97f, 0.86f, 0.80f, 1} : Color{0.84f, 0.88f, 0.95f, 1};
    const Vector2 topLeft = layout.At(PANEL_LEFT, PANEL_TOP);
    const Vector2 bottomRight = layout.At(PANEL_RIGHT, PANEL_BOTTOM);
    const Vector2 centre = (topLeft + bottomRight) * 0.5f;
    const Vector2 half = (bottomRight - topLeft) * 0.5f;
    const float radius = layout.Size(3.5f);
    const PixelBounds bounds{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const auto box = [&](Vector2 p) { return Sdf::RoundBox(p, centre, half, radius); };
    const float period = layout.Size(4.0f);
    // The lower limit, in pixels, keeps the threads visible when the card is small.
    const float thread = std::max(0.35f, layout.Size(0.25f));
    raster.FillShaded(bounds, box, [&](Vector2 p) {
        // Zero on the line between the halves and 1 at the top and bottom edges. Raised to the
        // power 1.5 below, it keeps the middle light for longer: t = 0.25 gives only 0.125 of the
        // tint.
        const float t = std::fabs(p.y - centre.y) / half.y;
        // A faint woven lattice, like the brocade of a court robe.
        const Vector2 q = p - centre;
        // The sum and the difference of the coordinates are constant along the two diagonal
        // directions, so each gives one set of the lattice's parallel threads.
        const float a = q.x + q.y;
        const float b = q.x - q.y;
        // Rounding finds the nearest multiple of the period, which leaves the offset from the
        // nearest thread. With a period of 8, a = 19 is nearest to 16 and gives 3.
        const float da = std::fabs(a - period * std::round(a / period));
        const float db = std::fabs(b - period * std::round(b / period));
        // The factor 0.7071 turns an offset in x + y into a perpendicular distance in pixels.
        // Adding half a pixel before clamping fades each thread's edge over one pixel instead of
        // cutting it hard.
        const float weave = std::clamp(thread + 0.5f - std::min(da, db) * 0.7071f, 0.0f, 1.0f);
        return Mix(Mix(light, tint, t * std::sqrt(t)), tint, 0.55f * weave);
    });
    const float outer = layout.Size(0.6f);
    // Taking the absolute value of the shifted distance keeps points from 0 to 2 * outer inside
    // the edge, so the ink border is 1.2 design units wide and never extends past the panel's
    // outline.
    raster.FillShape(
        bounds, [&](Vector2 p) { return std::fabs(box(p) + outer) - outer; }, ink);
    const float inset = layout.Size(2.8f);
    const float line = std::max(0.5f, layout.Size(0.45f));
    const Vector2 innerHalf{half.x - inset, half.y - inset};
    raster.FillShape(
        bounds,
        [&](Vector2 p) {
            // The absolute value makes a line centred on the inner box's outline, reaching `line`
            // to each side. The corner radius shrinks with the inset, 3.5 - 2.8 = 0.7 design
            // units, but is held to at least one pixel.
            return std::fabs(Sdf::RoundBox(p, centre, innerHalf, std::max(radius - inset, 1.0f))) - line;
        },
        CardBody::GOLD);
    // A gold rule divides the two halves.
    const float ruleHalf = half.x - inset;
    raster.FillShape(
        bounds,
        [&](Vector2 p) {
            return Sdf::Capsule(p, {centre.x - ruleHalf, centre.y}, {centre.x + ruleHalf, centre.y}, line);
        },
        CardBody::GOLD);
}

void CourtPanelArt::PaintHalf(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit,
                              Color ink, bool mirrored) {
    // All positions in this half go through `at`, and `flip` turns the shapes to match, so the
    // same numbers serve both halves. A new element must use both to stay symmetrical.
    const auto at = [&](float x, float y) { return mirrored ? layout.Mirror(x, y) : layout.At(x, y); };
    const float flip = mirrored ? -1.0f : 1.0f;
    const Vector2 crownCentre = at(CENTRE_X, CROWN_Y);
    const float crownSize = layout.Size(CROWN_SIZE);
    const auto crown = [&](Vector2 p) {
        // The point is brought into the crown's unit box, turned by half a turn when flip is -1,
        // and the result is scaled back, because the fill works with distances in pixels.
        return Crown(rank, (p - crownCentre) * (flip / crownSize)) * crownSize;
    };
    // The box is wider than the unit box because the king's outer pearls reach 0.48 + 0.075 =
    // 0.555 from the centre. The dark rim adds about 0.7 / 17 = 0.04, which still fits within 0.6.
    const PixelBounds crownBounds = PixelBounds::Around(crownCentre, crownSize * 0.6f, crownSize * 0.6f);
    const float edge = std::max(0.6f, layout.Size(0.7f));
    // The crown grown by `edge` is laid down first; the gold crown then covers all but a dark rim.
    raster.FillShape(
        crownBounds, [&](Vector2 p) { return crown(p) - edge; }, CardBody::GOLD_DARK);
    raster.FillShaded(crownBounds, crown, [&](Vector2 p) {
        // Runs from 0 at the crown's top to 1 at its foot. Multiplying by flip makes the mirrored
        // crown shade from its own top as well.
        const float t = std::clamp((p.y - crownCentre.y) * flip / crownSize + 0.5f, 0.0f, 1.0f);
        return Mix(Color{0.99f, 0.86f, 0.45f, 1}, CardBody::GOLD, t);
    });
    // The offset of 0.3 crown sizes is the height of the band's centre in Crown, so the two must
    // change together.
    const Vector2 gem = at(CENTRE_X, CROWN_Y + 0.3f * CROWN_SIZE);
    raster.FillShape(
        PixelBounds::Around(gem, crownSize * 0.1f, crownSize * 0.1f),
        [&](Vector2 p) { return Sdf::Circle(p, gem, crownSize * 0.065f); }, ink);

    RankArt::Paint(raster, rank, at(CENTRE_X, LETTER_Y), layout.Size(LETTER_CAP), layout.Size(26), ink,
                   mirrored);
    // Gives y = 21 with x = 24 and 60, the two upper corners; the mirrored call fills the two
    // lower ones.
    const float pipY = PANEL_TOP + CORNER_PIP_INSET;
    for (const float x : {PANEL_LEFT + CORNER_PIP_INSET, PANEL_RIGHT - CORNER_PIP_INSET}) {
        SuitShapes::Paint(raster, suit, at(x, pipY), layout.Size(6.5f), ink, mirrored);
    }
}

void CourtPanelArt::PaintMedallion(Raster& raster, const CardLayout& layout, SuitShapes::Suit suit,
                                   Color ink) {
    const Vector2 centre = layout.At(CENTRE_X, CENTRE_Y);
    const float radius = layout.Size(MEDALLION);
    // The two extra pixels leave room for the ring, which is centred on the disc's edge and so
    // reaches beyond the radius.
    const PixelBounds bounds = PixelBounds::Around(centre, radius + 2, radius + 2);
    raster.FillShape(
        bounds, [&](Vector2 p) { return Sdf::Circle(p, centre, radius); }, Color{1, 0.99f, 0.96f, 1});
    raster.FillShape(
        bounds, [&](Vector2 p) { return Sdf::Ring(p, centre, radius, std::max(0.5f, layout.Size(0.5f))); },
        CardBody::GOLD);
    SuitShapes::Paint(raster, suit, centre, layout.Size(6), ink);
}

// The band, from y = 0.18 to 0.42, is common to all three crowns. Ranks other than 13 and 12 get
// the jack's coronet.
float CourtPanelArt::Crown(int rank, Vector2 p) {
    const float band = Sdf::RoundBox(p, {0, 0.3f}, {0.46f, 0.12f}, 0.04f);
    if (rank == 13) {
        static constexpr std::array<Vector2, 7> SPIKES{{{-0.44f, 0.22f},
                                                        {-0.48f, -0.26f},
                                                        {-0.2f, 0.0f},
                                                        {0, -0.38f},
                                                        {0.2f, 0.0f},
                                                        {0.48f, -0.26f},
                                                        {0.44f, 0.22f}}};
        // The spikes' feet at y = 0.22 lie below the band's top edge at 0.18, so the two overlap
        // and join without a gap.
        float d = std::min(band, Sdf::Polygon(p, SPIKES));
        d = std::min(d, Sdf::Circle(p, {-0.48f, -0.3f}, 0.075f));
        d = std::min(d, Sdf::Circle(p, {0.48f, -0.3f}, 0.075f));
        return std::min(d, Sdf::Circle(p, {0, -0.42f}, 0.085f));
    }
    if (rank == 12) {
        // Three leaves rising from the band, the middle one tallest, each tipped with a pearl.
        float d = band;
        for (const float x : {-0.3f, 0.0f, 0.3f}) {
            // The middle leaf ends at -0.3 and the outer ones at -0.16, and each pearl sits 0.06
            // above its tip, at -0.36 and -0.22.
            const float tip = x == 0 ? -0.3f : -0.16f;
            d = std::min(d, Sdf::CircleHull(p, {x, 0.2f}, 0.11f, {x, tip}, 0.03f));
            d = std::min(d, Sdf::Circle(p, {x, tip - 0.06f}, 0.075f));
        }
        return d;
    }
    // The jack's coronet: a low row of five points, each with a pearl.
    static constexpr std::array<Vector2, 11> POINTS{{{-0.46f, 0.22f},
                                                     {-0.46f, -0.04f},
                                                     {-0.345f, 0.12f},
                                                     {-0.23f, -0.04f},
                                                     {-0.115f, 0.12f},
                                                     {0, -0.04f},
                                                     {0.115f, 0.12f},
                                                     {0.23f, -0.04f},
                                                     {0.345f, 0.12f},
                                                     {0.46f, -0.04f},
                                                     {0.46f, 0.22f}}};
    float d = std::min(band, Sdf::Polygon(p, POINTS));
    // These x values repeat the peaks of POINTS, which stand at y = -0.04, so each pearl at -0.07
    // overlaps its peak.
    for (const float x : {-0.46f, -0.23f, 0.0f, 0.23f, 0.46f}) {
        d = std::min(d, Sdf::Circle(p, {x, -0.07f}, 0.06f));
    }
    return d;
}

}  // namespace velmora
