// velmora-web-icons: paints the home-screen icons and the tab's small icon of the browser build
// with the game's own art (the logo on the felt's colour) and writes them as PNG files into the
// given folder.
#include <cmath>
#include <iostream>
#include <string>

#include "art/PictureArt.h"
#include "art/PngWriter.h"

namespace velmora {
namespace {

/// Lays `over` onto `under` at (left, top), straight alpha over an opaque picture.
void Compose(Image& under, const Image& over, int left, int top) {
    for (int y = 0; y < over.height; ++y) {
        for (int x = 0; x < over.width; ++x) {
            const std::uint8_t* src = over.Pixel(x, y);
            std::uint8_t* dst = under.Pixel(left + x, top + y);
            const float alpha = src[3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>(std::lround(src[c] * alpha + dst[c] * (1 - alpha)));
            dst[3] = 255;
        }
    }
}

/// The felt's colour, flat: a home-screen icon is small, and a flat field keeps its file small.
constexpr std::uint8_t FELT[3] = {11, 90, 50};

bool PaintIcon(int side, const std::string& path) {
    Image icon(side, side);
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
        icon.rgba[i] = FELT[0];
        icon.rgba[i + 1] = FELT[1];
        icon.rgba[i + 2] = FELT[2];
        icon.rgba[i + 3] = 255;
    }
    Image logo;
    // The splash's logo box is 420 x 300; the icon keeps a margin for round masks.
    const int logoWidth = side * 3 / 4;
    const int logoHeight = logoWidth * 300 / 420;
    if (!PictureArt::Render("ui/logo", logoWidth, logoHeight, logo)) return false;
    Compose(icon, logo, (side - logoWidth) / 2, (side - logoHeight) / 2);
    return WritePng(icon, path);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velmora-web-icons FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    // The tab shows the smallest: the page loads it with everything else, so it stays tiny.
    for (const int side : {32, 192, 512}) {
        const std::string path = folder + "/icon-" + std::to_string(side) + ".png";
        if (!velmora::PaintIcon(side, path)) {
            std::cerr << "velmora-web-icons: could not paint " << path << "\n";
            return 1;
        }
    }
    return 0;
}
