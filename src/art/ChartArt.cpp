/*
 * Turns a short text into a chart of games, or into one mark on its own. Paint looks for the mark
 * form first and hands anything else to Parse, which takes the whole text or nothing, so a refused
 * text leaves the raster untouched. Geometry::Of then fixes the scale, and its X and Y place the
 * lines and marks alike. The band is filled first and the marks come last, so they lie over both
 * lines.
 */
#include "art/ChartArt.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "art/Sdf.h"

namespace velmora {

namespace {

// The statistics card's palette: wins in its green, games not won in a brick red, the band
// and the lines in its ink.
constexpr Color WON_INK{0.16f, 0.47f, 0.31f, 1};
constexpr Color LOST_INK{0.70f, 0.27f, 0.18f, 1};
constexpr Color BAND{0.22f, 0.17f, 0.12f, 0.07f};
constexpr Color BASELINE{0.22f, 0.17f, 0.12f, 0.35f};
constexpr Color AVERAGE_INK{0.22f, 0.17f, 0.12f, 0.85f};

/// A whole number from 0 to 2^31 - 1, all of `text`.
std::optional<float> WholeNumber(std::string_view text) {
    int value = 0;
    // from_chars accepts a leading minus and stops quietly at the first character that is no
    // digit, so the sign and the end are checked apart; a number too large for int comes back as
    // an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<ChartArt::Mark> MarkNamed(char name) {
    switch (name) {
        case 'w':
            return ChartArt::Mark::won;
        case 'h':
            return ChartArt::Mark::helped;
        case 'x':
            return ChartArt::Mark::lost;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ChartArt::Chart> ChartArt::Parse(std::string_view rest) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    Chart chart;
    const std::string_view average = rest.substr(0, slash);
    // A lone "-" means no average and leaves it empty. For example "31/12w,40x" reads as average
    // 31, a game of 12 won and one of 40 lost.
    if (average != "-") {
        chart.average = WholeNumber(average);
        if (!chart.average) return std::nullopt;
    }
    std::string_view games = rest.substr(slash + 1);
    while (!games.empty()) {
        // With no comma left, find gives npos; the clamp makes the last game run to the end of the
        // text.
        const std::size_t comma = std::min(games.find(','), games.size());
        const std::string_view game = games.substr(0, comma);
        games.remove_prefix(std::min(comma + 1, games.size()));
        // A game needs at least one digit and its mark letter. One game beyond MAX_POINTS refuses
        // the whole chart instead of cutting it short.
        if (game.size() < 2 || chart.points.size() == MAX_POINTS) return std::nullopt;
        const auto value = WholeNumber(game.substr(0, game.size() - 1));
        const auto mark = MarkNamed(game.back());
        if (!value || !mark) return std::nullopt;
        chart.points.push_back({*value, *mark});
    }
    return chart;
}

ChartArt::Geometry ChartArt::Geometry::Of(const Chart& chart, int width, int height) {
    Geometry geometry{.width = static_cast<float>(width),
                      .height = static_cast<float>(height),
                      // Big enough for its shape to read, whatever the number of games: marks
                      // of a long history overlap rather than shrink.
                      .markRadius = std::max(2.0f, static_cast<float>(height) / 18),
                      .top = chart.average.value_or(0),
                      .count = chart.points.size()};
    // The scale starts from the average, so the average line fits even when it lies above every
    // point.
    for (const Point& point : chart.points) geometry.top = std::max(geometry.top, point.value);
    // Keeps Y from dividing by zero when all values are 0 or there are no games.
    geometry.top = std::max(geometry.top, 1.0f);
    return geometry;
}

float ChartArt::Geometry::X(std::size_t index) const {
    const float margin = markRadius + 1;
    // A single game stands in the middle; the formula below would divide by zero for it.
    if (count < 2) return width / 2;
    // The margin keeps whole marks inside the picture: with width 200 and radius 4 it is 5, and
    // three games stand at 5, 100 and 195.
    return margin + (width - 2 * margin) * static_cast<float>(index) / static_cast<float>(count - 1);
}

float ChartArt::Geometry::Y(float value) const {
    const float margin = markRadius + 1;
    // Raster y grows downward, so 0 lies at the bottom margin and `top` at the upper one. With
    // height 72, radius 4 and top 40, a value of 10 lands at 72 - 5 - 62 * 0.25 = 51.5.
    return height - margin - (height - 2 * margin) * std::clamp(value / top, 0.0f, 1.0f);
}

bool ChartArt::Paint(Raster& raster, std::string_view rest) {
    if (rest.substr(0, 5) == "mark/") {
        const auto mark = rest.size() == 6 ? MarkNamed(rest[5]) : std::nullopt;
        if (!mark) return false;
        const float side = static_cast<float>(std::min(raster.Width(), raster.Height()));
        PaintMark(raster, {raster.Width() * 0.5f, raster.Height() * 0.5f}, side * 0.5f - 1, *mark);
        return true;
    }
    const auto chart = Parse(rest);
    if (!chart) return false;
    raster.Fill(BAND);
    const Geometry geometry = Geometry::Of(*chart, raster.Width(), raster.Height());
    const float thin = std::max(1.0f, geometry.markRadius / 5);
    const float baseline = geometry.Y(0);
    raster.FillShape(
        raster.Whole(), [&](Vector2 p) { return std::fabs(p.y - baseline) - thin / 2; }, BASELINE);
    if (chart->average)
        PaintAverage(raster, geometry.Y(*chart->average), thin * 1.5f, geometry.markRadius * 2);
    for (std::size_t i = 0; i < chart->points.size(); ++i) {
        const Point& point = chart->points[i];
        PaintMark(raster, {geometry.X(i), geometry.Y(point.value)}, geometry.markRadius, point.mark);
    }
    return true;
}

void ChartArt::PaintMark(Raster& raster, Vector2 centre, float radius, Mark mark) {
    const PixelBounds bounds = PixelBounds::Around(centre, radius + 1, radius + 1);
    switch (mark) {
        case Mark::won:
            raster.FillShape(
                bounds, [&](Vector2 p) { return Sdf::Circle(p, centre, radius); }, WON_INK);
            break;
        case Mark::helped: {
            // The ring's middle is drawn in by half its stroke, so its outer edge meets the same
            // radius as the won disc: for radius 10, 7.8 + 2.2.
            const float half = radius * 0.22f;
            raster.FillShape(
                bounds, [&](Vector2 p) { return Sdf::Ring(p, centre, radius - half, half); }, WON_INK);
            break;
        }
        case Mark::lost: {
            // A cross whose arms reach the corners of the mark's square, inside its circle.
            const float half = radius * 0.2f;
            // 0.7071 is one over the square root of two: each arm ends radius - half from the
            // centre, and its round cap adds the missing half. For radius 10 that is 8 + 2.
            const float reach = (radius - half) * 0.7071f;
            raster.FillShape(
                bounds,
                [&](Vector2 p) {
                    // The smaller of two distances joins the shapes, so both strokes fill as one
                    // cross.
                    return std::min(Sdf::Capsule(p, {centre.x - reach, centre.y - reach},
                                                 {centre.x + reach, centre.y + reach}, half),
                                    Sdf::Capsule(p, {centre.x - reach, centre.y + reach},
                                                 {centre.x + reach, centre.y - reach}, half));
                },
                LOST_INK);
            break;
        }
    }
}

void ChartArt::PaintAverage(Raster& raster, float y, float thickness, float dash) {
    // Dashes of `dash` with gaps of half that, from the left edge: a line no mark is mistaken for.
    const float period = dash * 1.5f;
    raster.FillShape(
        raster.Whole(),
        [&](Vector2 p) {
            // Position within one dash and gap. With dash 8 and period 12, x = 4 gives -4,
            // mid-dash, and x = 10 gives 2, mid-gap.
            const float along = std::fmod(p.x, period);
            const float across =
                along <= dash ? -std::min(along, dash - along) : std::min(along - dash, period - along);
            // The larger of two distances keeps only what lies inside both the horizontal stripe
            // and a dash.
            return std::max(std::fabs(p.y - y) - thickness / 2, across);
        },
        AVERAGE_INK);
}

}  // namespace velmora
