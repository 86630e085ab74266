/*
 * Turns a picture's name and pixel size into an image: the prefix picks the painter and the text
 * after it picks the design. Card pictures come from CardArt as finished images, while the others
 * are painted on a Raster and converted at the end. Table backgrounds are the exception, stretched
 * from master paintings kept in static storage behind a mutex. The size check comes first, and the
 * helpers rely on it for positive sides.
 */
#include "art/PictureArt.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "art/CardArt.h"
#include "art/ChartArt.h"
#include "art/GameTileArt.h"
#include "art/IconArt.h"
#include "art/LogoArt.h"
#include "art/PlaceMarkerArt.h"
#include "art/Raster.h"
#include "art/TableBackgroundArt.h"
#include "art/UiArt.h"

namespace velmora {

namespace {

// Shortens `name` only on a match and otherwise leaves it whole, so callers can try one prefix
// after another on the same view.
bool StripPrefix(std::string_view& name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    name.remove_prefix(prefix.size());
    return true;
}

/// A place in the source for each place in the stretched picture: the two pixels either side
/// and the second one's weight out of 256.
struct Tap {
    int first;
    int second;
    int weight;
};

// Pixel centres are matched, hence the half-pixel shifts, and both ends are clamped to the edge
// pixels. From 2 to 4 pixels the positions are 0, 0.25, 0.75 and 1.25, giving {0, 1, 0}, {0, 1,
// 64}, {0, 1, 192} and {1, 1, 64}; the last blends the edge pixel with itself.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> result(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float f = std::max(0.0f, (static_cast<float>(i) + 0.5f) * scale - 0.5f);
        const int first = std::min(static_cast<int>(f), from - 1);
        result[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1),
                                               static_cast<int>((f - static_cast<float>(first)) * 256)};
    }
    return result;
}

/// One source row stretched across, in 8.8 fixed point (at most 255 * 256, so 16 bits hold it).
void StretchRow(const Image& source, int row, const std::vector<Tap>& columns,
                std::vector<std::uint16_t>& out) {
    const std::uint8_t* pixels = source.Pixel(0, row);
    std::uint16_t* target = out.data();
    for (const Tap& column : columns) {
        const std::uint8_t* a = pixels + column.first * 4;
        const std::uint8_t* b = pixels + column.second * 4;
        for (int c = 0; c < 4; ++c)
            *target++ = static_cast<std::uint16_t>(a[c] * (256 - column.weight) + b[c] * column.weight);
    }
}

/// Stretches a picture to w x h with bilinear filtering (8-bit fixed-point weights). Each source
/// row is stretched across once and kept while the rows below blend it with the next.
Image Upscale(const Image& source, int w, int h) {
    const std::vector<Tap> columns = Taps(source.width, w);
    const std::vector<Tap> rows = Taps(source.height, h);
    const std::size_t rowValues = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint16_t> upper(rowValues);
    std::vector<std::uint16_t> lower(rowValues);
    int upperRow = -1;
    int lowerRow = -1;
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        // Going down one source row turns the old lower row into the new upper one, so swapping
        // the buffers leaves just one row to stretch. The row numbers must swap along with them,
        // as they tell what each buffer holds.
        if (row.first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (row.first != upperRow) StretchRow(source, upperRow = row.first, columns, upper);
        if (row.second != lowerRow) StretchRow(source, lowerRow = row.second, columns, lower);
        const unsigned keep = static_cast<unsigned>(256 - row.weight);
        const unsigned take = static_cast<unsigned>(row.weight);
        std::uint8_t* target = out.Pixel(0, y);
        // The two weightings together scale by 65536, so adding 32768 before the shift rounds to
        // nearest. Full white stays full: 65280 * 256 + 32768 shifts down to 255.
        for (std::size_t i = 0; i < rowValues; ++i)
            target[i] = static_cast<std::uint8_t>((upper[i] * keep + lower[i] * take + 32768) >> 16);
    }
    return out;
}

}  // namespace

bool PictureArt::Render(std::string_view name, int widthPx, int heightPx, Image& out) {
    // Both limits count: 8192 x 2048 is exactly MAX_PIXELS and passes, while 8192 x 8192 has sides
    // within range but too many pixels.
    if (widthPx <= 0 || heightPx <= 0 || widthPx > MAX_SIDE || heightPx > MAX_SIDE ||
        static_cast<long long>(widthPx) * heightPx > MAX_PIXELS) {
        return false;
    }
    std::string_view rest = name;
    if (StripPrefix(rest, "face/")) {
        return RenderFace(rest, CardBody::Inks::TwoColour, widthPx, heightPx, out);
    }
    if (StripPrefix(rest, "face4/")) {
        return RenderFace(rest, CardBody::Inks::FourColour, widthPx, heightPx, out);
    }
    if (StripPrefix(rest, "back/")) {
        const int design = ParseIndex(rest, CardArt::BACKS);
        if (design < 0) {
            return false;
        }
        out = CardArt::Back(design, widthPx, heightPx);
        return true;
    }
    if (name == "card/base") {
        out = CardArt::Base(widthPx, heightPx);
        return true;
    }
    if (name == "card/shadow") {
        out = CardArt::Shadow(widthPx, heightPx);
        return true;
    }
    return RenderPainted(name, widthPx, heightPx, out);
}

bool PictureArt::RenderFace(std::string_view rest, CardBody::Inks inks, int w, int h, Image& out) {
    // The first slash parts set from index, so "0/51" gives set 0 and index 51. In "0/5/1" the
    // index text is "5/1", which ParseIndex refuses.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const int set = ParseIndex(rest.substr(0, slash), CardArt::FACE_SETS);
    const int index = ParseIndex(rest.substr(slash + 1), CardArt::FACES);
    if (set < 0 || index < 0) {
        return false;
    }
    out = CardArt::Face(set, index, w, h, inks);
    return true;
}

bool PictureArt::RenderPainted(std::string_view name, int w, int h, Image& out) {
    std::string_view rest = name;
    // Handled before the Raster is made, since backgrounds aren't painted at w x h and would waste
    // its memory.
    if (StripPrefix(rest, "background/")) return RenderBackground(rest, w, h, out);
    Raster raster(w, h);
    bool painted = false;
    if (StripPrefix(rest, "place/")) {
        painted = PlaceMarkerArt::Paint(raster, rest);
    } else if (StripPrefix(rest, "icon/")) {
        painted = IconArt::Paint(raster, rest);
    } else if (StripPrefix(rest, "game/")) {
        const int design = ParseIndex(rest, GameTileArt::DESIGN_COUNT);
        painted = design >= 0 && GameTileArt::Paint(raster, design);
    } else if (StripPrefix(rest, "chart/")) {
        painted = ChartArt::Paint(raster, rest);
    } else if (name == "ui/logo") {
        // The logo has to be matched ahead of the general "ui/" branch, which would otherwise take
        // the name and hand "logo" to UiArt.
        LogoArt::Paint(raster);
        painted = true;
    } else if (StripPrefix(rest, "ui/")) {
        painted = UiArt::Paint(raster, rest);
    }
    // `out` is assigned only on success, which keeps Render's promise to leave it untouched for an
    // unknown name.
    if (painted) {
        out = raster.ToImage();
    }
    return painted;
}

/// Table backgrounds are soft cloth and wood: each is painted once, at one size whatever the
/// screen, and stretched to every size asked for, so that a turn of the phone or a new window
/// size costs a stretch, not a painting.
bool PictureArt::RenderBackground(std::string_view rest, int w, int h, Image& out) {
    const int design = ParseIndex(rest, TableBackgroundArt::DESIGN_COUNT);
    if (design < 0) return false;
    static std::mutex paintedLock;
    static std::array<Image, TableBackgroundArt::DESIGN_COUNT> painted;
    Image& master = painted[static_cast<std::size_t>(design)];
    {
        // Painted once, then only read: stretches of it may run side by side.
        const std::lock_guard<std::mutex> lock(paintedLock);
        // The check and the painting share one lock, so two threads asking for a new design can't
        // both paint it.
        if (master.Empty()) {
            Raster raster(BACKGROUND_SIDE, BACKGROUND_SIDE);
            TableBackgroundArt::Paint(raster, design);
            master = raster.ToImage();
        }
    }
    out = Upscale(master, w, h);
    return true;
}

int PictureArt::ParseIndex(std::string_view text, int limit) {
    // At most four digits keeps the value within 9999, so it can't overflow, and refusing leading
    // zeros leaves each number one spelling: "7" passes, "07" doesn't.
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) {
        return -1;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value < limit ? value : -1;
}

}  // namespace velmora
