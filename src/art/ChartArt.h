#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "art/Raster.h"

namespace velmora {

/// The chart of the games played: one measure (time or moves) of each game, oldest on the
/// left, as a mark whose shape tells how the game ended (colour only repeats it), over a faint
/// band, with the average of the last wins as a dashed line across.
/// Picture names, after "chart/":
///   <average>/<games>  the average a whole number or "-" for none; the games comma-separated,
///                      each a whole number and its mark: "w" won, "h" won with help, "x" not won
///                      ("chart/95/120w,300x,88h"; "chart/-/" for no games);
///   mark/<w|h|x>       one mark filling the picture, for the chart's legend.
class ChartArt {
public:
    enum class Mark { won, helped, lost };

    struct Point {
        float value = 0;
        Mark mark = Mark::won;
    };

    /// What a chart name says; none when it is not one (an unknown mark, a number that is not
    /// whole, more games than a chart keeps).
    struct Chart {
        std::optional<float> average;
        std::vector<Point> points;
    };

    static constexpr std::size_t MAX_POINTS = 100;

    /// `rest`: the name without "chart/"; false when unknown.
    static bool Paint(Raster& raster, std::string_view rest);
    static std::optional<Chart> Parse(std::string_view rest);

    /// Where a chart of `width` x `height` pixels puts things, in pixels (y down).
    struct Geometry {
        float width;
        float height;
        float markRadius;
        /// The value at the band's top: the largest shown, the average included.
        float top;
        std::size_t count;

        static Geometry Of(const Chart& chart, int width, int height);
        float X(std::size_t index) const;
        float Y(float value) const;
    };

private:
    static void PaintMark(Raster& raster, Vector2 centre, float radius, Mark mark);
    static void PaintAverage(Raster& raster, float y, float thickness, float dash);
};

}  // namespace velmora
