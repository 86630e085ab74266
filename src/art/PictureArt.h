#pragma once

#include <string_view>

#include "art/CardBody.h"
#include "platform/Image.h"

namespace velmora {

/// Renders every named picture of the game at the exact pixel size it is drawn, so pictures
/// stay crisp at any window size. Names:
///   face/S/I (S 0..1, I 0..51), face4/S/I (the same in four colours), back/N (N 0..1), card/shadow,
///   card/base, background/N (N 0..3), place/foundation, place/free, place/column, icon/{new, undo, settings,
///   help, sound, sound_waves, leaderboard, stats, more, close}, game/N (N 0..3, the other games' tiles),
///   ui/{rect, roundrect, frame, circle, star, star_outline, check, toggle_on, toggle_off, logo},
///   chart/... (the chart of the games played, ChartArt).
class PictureArt {
public:
    static constexpr int MAX_SIDE = 8192;
    /// Backgrounds are painted once at this square size and stretched to the screen.
    static constexpr int BACKGROUND_SIDE = 768;
    /// Bounds the working memory (16 bytes a pixel while painting); a 5K screen fits.
    static constexpr long long MAX_PIXELS = 16LL * 1024 * 1024;

    /// Renders picture `name` into `out` at widthPx x heightPx. False, leaving `out`
    /// untouched, for an unknown name, a side outside 1..MAX_SIDE or more than MAX_PIXELS.
    static bool Render(std::string_view name, int widthPx, int heightPx, Image& out);
    /// Whether picture `name` is opaque white all over at every size, so that drawing it
    /// tinted is filling its box with the tint.
    static bool IsPlainWhite(std::string_view name) { return name == PLAIN_WHITE; }

    /// The plain rectangle panels, bars and backdrops are made of.
    static constexpr std::string_view PLAIN_WHITE = "ui/rect";

private:
    /// Parses a whole decimal number in [0, limit); -1 when it isn't one.
    static int ParseIndex(std::string_view text, int limit);
    static bool RenderFace(std::string_view rest, CardBody::Inks inks, int w, int h, Image& out);
    static bool RenderPainted(std::string_view name, int w, int h, Image& out);
    static bool RenderBackground(std::string_view rest, int w, int h, Image& out);
};

}  // namespace velmora
