// velmora_png_check FILE WIDTH HEIGHT: exits 0 when FILE is a WIDTH x HEIGHT PNG that shows a
// table of cards: many colours, no single colour nearly everywhere, and card-white showing.
// Otherwise says what is wrong and exits 1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>

namespace {

// Colours are counted as distinct RGB values; the two shares below are fractions of all pixels.
constexpr std::size_t MIN_COLOURS = 256;
constexpr double MAX_ONE_COLOUR_SHARE = 0.9;
constexpr double MIN_CARD_WHITE_SHARE = 0.03;

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& why) {
    std::cerr << "velmora_png_check: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: velmora_png_check FILE WIDTH HEIGHT");
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver four bytes a pixel whatever the file holds, which the
    // step of i * 4 below relies on.
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (!pixels) return Fail(std::string("cannot read ") + argv[1]);
    // atoi gives 0 for text that is no number, and no decoded picture has that size, so such an
    // argument ends in the size failure.
    const int wantWidth = std::atoi(argv[2]);
    const int wantHeight = std::atoi(argv[3]);
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t white = 0;
    const std::size_t total = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < total; ++i) {
        const unsigned char* p = pixels + i * 4;
        // Red, green and blue are packed into one key, so (255, 128, 0) becomes 0xFF8000. Alpha is
        // left out.
        ++counts[static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]];
        if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++white;
    }
    stbi_image_free(pixels);
    std::size_t commonest = 0;
    for (const auto& [colour, count] : counts) commonest = std::max(commonest, count);
    // Printed before the checks, so a failing run shows its figures too.
    std::cout << width << "x" << height << ", " << counts.size() << " colours, commonest "
              << static_cast<double>(commonest) / static_cast<double>(total) << ", card white "
              << static_cast<double>(white) / static_cast<double>(total) << "\n";
    if (width != wantWidth || height != wantHeight) {
        return Fail("expected " + std::to_string(wantWidth) + "x" + std::to_string(wantHeight));
    }
    if (counts.size() < MIN_COLOURS) return Fail("too few colours for a drawn table");
    // For 270 by 480, or 129600 pixels, more than 116640 of one colour fails here, and fewer than
    // 3888 near-white ones fails below.
    if (static_cast<double>(commonest) > MAX_ONE_COLOUR_SHARE * static_cast<double>(total))
        return Fail("nearly one colour");
    if (static_cast<double>(white) < MIN_CARD_WHITE_SHARE * static_cast<double>(total))
        return Fail("no cards showing");
    return 0;
}
