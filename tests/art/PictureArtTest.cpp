/*
 * Renders pictures by name through PictureArt::Render and judges them by properties of their RGBA
 * pixels, not by stored reference images. The helpers at the top do the measuring: one lists the
 * names, one renders and records a failure, and others reduce an image to a peak alpha, an ink
 * count or a hash. The tests then hold groups of names to size, ink, opacity, colour, distinctness
 * and repeatability. Refused names and sizes are checked to leave the caller's image as it was.
 * The pixel positions in the later tests belong to the size rendered there, so the two must change
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/PictureArt.h"
#include "cards/CardIndex.h"

namespace velmora {
namespace {

// The list is written by hand: 2 sets of 52 faces plus 36 other names. A new picture is covered by
// the tests that loop over it only once its name is added here.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < 52; ++i) {
            names.push_back("face/" + std::to_string(set) + "/" + std::to_string(i));
        }
    }
    for (const char* name :
         {"back/0",       "back/1",           "card/shadow",      "card/base",        "background/0",
          "background/1", "background/2",     "background/3",     "place/foundation", "place/free",
          "place/column", "icon/new",         "icon/undo",        "icon/settings",    "icon/help",
          "icon/sound",   "icon/sound_waves", "icon/leaderboard", "icon/stats",       "icon/more",
          "icon/menu",    "icon/close",       "ui/rect",          "ui/roundrect",     "ui/circle",
          "ui/star",      "ui/star_outline",  "ui/check",         "ui/toggle_on",     "ui/toggle_off",
          "ui/logo",      "ui/frame",         "game/0",           "game/1",           "game/2",
          "game/3"}) {
        names.emplace_back(name);
    }
    return names;
}

Image Render(const std::string& name, int w, int h) {
    Image image;
    // A failed render is recorded without stopping the test, and the image is returned all the
    // same, so the caller's own checks still run on it.
    EXPECT_TRUE(PictureArt::Render(name, w, h, image)) << name;
    return image;
}

int MaxAlpha(const Image& image) {
    int best = 0;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3 and moves by 4. An empty
    // image gives 0.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        best = std::max<int>(best, image.rgba[i]);
    }
    return best;
}

struct Ink {
    int red = 0;   ///< saturated red pixels
    int dark = 0;  ///< near-black pixels
};

Ink CountInk(const Image& image) {
    Ink ink;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const int r = image.rgba[i];
        const int g = image.rgba[i + 1];
        const int b = image.rgba[i + 2];
        // Faint pixels, such as softened edges, are left out, so only solid print is judged by its
        // colour.
        if (image.rgba[i + 3] < 200) {
            continue;
        }
        // The two tests exclude each other, since one needs red above 130 and the other red below
        // 70. A pixel such as paper white counts as neither.
        ink.red += r > 130 && g < 90 && b < 90 ? 1 : 0;
        ink.dark += r < 70 && g < 70 && b < 70 ? 1 : 0;
    }
    return ink;
}

/// A fingerprint of the pixels, to tell pictures apart.
std::uint64_t Fingerprint(const Image& image) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint8_t byte : image.rgba) {
        // Multiplying after each xor makes a byte's position count as well as its value, and the
        // unsigned overflow simply wraps. Width and height are not mixed in, so a test that cares
        // about them must compare them separately.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// True for names whose picture must reach full alpha somewhere, not at each pixel. The shadow, the
// places and the game pictures are left out and need only a peak alpha above 40.
bool Opaque(const std::string& name) {
    return name.starts_with("face/") || name.starts_with("back/") || name.starts_with("background/") ||
           name == "card/base" || name.starts_with("ui/") || name.starts_with("icon/");
}

TEST(PictureArtTest, EveryNameRendersAtTheExactSizeWithInk) {
    for (const std::string& name : AllNames()) {
        // One upright and one wide box, so that swapping width and height cannot go unnoticed.
        for (const auto& [w, h] : {std::pair{42, 59}, std::pair{61, 40}}) {
            const Image image = Render(name, w, h);
            ASSERT_EQ(image.width, w) << name;
            ASSERT_EQ(image.height, h) << name;
            ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(w * h * 4)) << name;
            EXPECT_GT(MaxAlpha(image), 40) << name;
            if (Opaque(name)) {
                EXPECT_EQ(MaxAlpha(image), 255) << name;
            }
        }
    }
}

TEST(PictureArtTest, TinySizesStillGiveTheExactSize) {
    for (const std::string& name : AllNames()) {
        // At these sizes a picture may have no room for visible ink, so only the dimensions are
        // checked.
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{2, 9}}) {
            const Image image = Render(name, w, h);
            EXPECT_EQ(image.width, w) << name;
            EXPECT_EQ(image.height, h) << name;
        }
    }
}

TEST(PictureArtTest, UnknownNamesAndBadSizesFailAndLeaveTheImageAlone) {
    Image sentinel(2, 2);
    // The 7 sets the sentinel apart from a cleared buffer, so a failed call that wiped the pixels
    // would change the fingerprint.
    sentinel.rgba[0] = 7;
    // Near misses of valid names: a missing part, an index just past the end (set 2, face 52, back
    // 2), a sign, a leading zero, trailing characters, an extra part and a wrong letter case. A
    // parser that reads only the leading digits would accept "face/0/1x".
    for (const char* name :
         {"",           "face",       "face/0",   "face/2/0", "face/0/52", "face/0/-1",     "face/00/1",
          "face/0/1x",  "face/0/1/2", "Face/0/0", "back/2",   "back/",     "background/4",  "background/1.0",
          "icon/nope",  "icon/",      "ui/",      "ui/logo2", "place/",    "place/tableau", "card/",
          "card/front", "logo",       "game/4",   "game/"}) {
        Image out = sentinel;
        EXPECT_FALSE(PictureArt::Render(name, 20, 20, out)) << name;
        EXPECT_EQ(Fingerprint(out), Fingerprint(sentinel)) << name;
        EXPECT_EQ(out.width, 2) << name;
    }
    // The last pair keeps each side within MAX_SIDE and must still be refused, so limiting the
    // sides one by one is not enough.
    for (const auto& [w, h] :
         {std::pair{0, 10}, std::pair{10, 0}, std::pair{-3, 10}, std::pair{PictureArt::MAX_SIDE + 1, 1},
          std::pair{PictureArt::MAX_SIDE, PictureArt::MAX_SIDE}}) {
        Image out = sentinel;
        EXPECT_FALSE(PictureArt::Render("card/base", w, h, out));
        EXPECT_EQ(Fingerprint(out), Fingerprint(sentinel));
    }
}

TEST(PictureArtTest, RedSuitsPrintRedInkAndBlackSuitsNone) {
    for (int set = 0; set < 2; ++set) {
        for (int index = 0; index < 52; ++index) {
            const std::string name = "face/" + std::to_string(set) + "/" + std::to_string(index);
            const Ink ink = CountInk(Render(name, 84, 118));
            // Thirteen faces to a suit: 0 to 25 are black and 26 to 51 red. Index 25 gives 25 / 13
            // = 1, black, and 26 gives 2, red.
            const bool red = index / 13 >= 2;
            if (red) {
                EXPECT_GT(ink.red, 20) << name;
                EXPECT_EQ(ink.dark, 0) << name;
            } else {
                EXPECT_GT(ink.dark, 20) << name;
                EXPECT_EQ(ink.red, 0) << name;
            }
        }
    }
}

TEST(PictureArtTest, EveryFaceIsDistinctWithinAndAcrossSets) {
    std::set<std::uint64_t> seen;
    for (int set = 0; set < 2; ++set) {
        for (int index = 0; index < 52; ++index) {
            seen.insert(
                Fingerprint(Render("face/" + std::to_string(set) + "/" + std::to_string(index), 42, 59)));
        }
    }
    // A set drops duplicates, so two faces that look alike in either set would bring the count
    // below 2 * 52.
    EXPECT_EQ(seen.size(), 104u);
}

/// Printed ink, red or black, as against the paper and the pale tints of the court panels.
bool IsInk(const std::uint8_t* px) {
    // Red is not tested: red and black ink are both low in green and blue, which lets one
    // condition catch both.
    return px[3] >= 200 && px[1] < 160 && px[2] < 160;
}

TEST(PictureArtTest, TheIndexFillsTheStripACoveringCardLeavesAndNothingElseIsInIt) {
    // What a column shows of a covered card: the strip of its face set. Every mark in that strip
    // belongs to the index: each is at least 60 % of the strip tall (a pip cut in half is not),
    // and each ends inside the strip.
    constexpr int W = 168;
    constexpr int H = 236;
    for (const int set : {CardIndex::CLASSIC_FACES, CardIndex::COMPACT_FACES}) {
        // Strip gives a share of the card's height, and the cast rounds the pixel count down.
        const int strip = static_cast<int>(CardIndex::Strip(set) * H);
        for (int index = 0; index < 52; ++index) {
            const std::string name = "face/" + std::to_string(set) + "/" + std::to_string(index);
            const Image face = Render(name, W, H);
            struct Mark {
                int top = H;
                int bottom = -1;
            };
            // Neighbouring pixel columns with ink merge into one mark, and a column without ink
            // ends it. Glyphs that touch therefore count as a single mark.
            std::vector<Mark> marks;
            bool inMark = false;
            // The margins of 4 columns and 2 rows keep the card's edge out of the scan.
            for (int x = 4; x < W - 4; ++x) {
                Mark column;
                for (int y = 2; y < strip; ++y) {
                    if (!IsInk(face.Pixel(x, y))) continue;
                    column.top = std::min(column.top, y);
                    column.bottom = std::max(column.bottom, y);
                }
                // A fresh Mark has bottom -1, which stays only when the column held no ink.
                if (column.bottom < 0) {
                    inMark = false;
                    continue;
                }
                if (!inMark) marks.push_back(column);
                inMark = true;
                marks.back().top = std::min(marks.back().top, column.top);
                marks.back().bottom = std::max(marks.back().bottom, column.bottom);
            }
            // Without this stop an empty list would skip the loop below and the face would pass
            // unchecked.
            ASSERT_FALSE(marks.empty()) << name << ": no index in the strip";
            for (const Mark& mark : marks) {
                // Both end rows belong to the mark, hence the + 1. With a strip of 50 rows the
                // mark needs 30, so rows 10 to 39 just pass.
                EXPECT_GE(mark.bottom - mark.top + 1, strip * 6 / 10)
                    << name << ": a small mark in the strip";
                // A glyph cut off by the strip has ink in its last row. With 50 rows the limit is
                // 50 - 2 = 48, so the lowest ink may be in row 47 and rows 48 and 49 stay empty.
                EXPECT_LT(mark.bottom, strip - strip / 20)
                    << name << ": a mark runs on under the covering card " << mark.top << ".." << mark.bottom
                    << " of " << strip;
            }
        }
    }
}

TEST(PictureArtTest, CardCornersAreTransparentAndTheMiddleIsSolid) {
    std::vector<std::string> cards{"back/0",    "back/1",    "card/base", "face/0/0",
                                   "face/0/51", "face/1/12", "face/1/39"};
    for (const std::string& name : cards) {
        const Image image = Render(name, 60, 84);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{59, 0}, std::pair{0, 83}, std::pair{59, 83}}) {
            EXPECT_EQ(image.Pixel(x, y)[3], 0) << name << " at " << x << "," << y;
        }
        // The middle of the top edge must be solid too: the card fills its box and only the
        // corners are cut away.
        EXPECT_EQ(image.Pixel(30, 0)[3], 255) << name;
        EXPECT_EQ(image.Pixel(30, 42)[3], 255) << name;
    }
}

TEST(PictureArtTest, BackgroundsAreOpaqueEverywhereAndDifferentFromEachOther) {
    std::set<std::uint64_t> seen;
    for (int design = 0; design < 4; ++design) {
        const Image image = Render("background/" + std::to_string(design), 37, 23);
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
            // Asserting ends the test at the first bad pixel instead of reporting thousands.
            ASSERT_EQ(image.rgba[i], 255) << design;
        }
        seen.insert(Fingerprint(image));
    }
    EXPECT_EQ(seen.size(), 4u);
}

// The back-ends fill a plain white picture's box with its tint instead of copying it.
TEST(PictureArtTest, APlainWhitePictureIsOpaqueWhiteAtEverySize) {
    const std::string name(PictureArt::PLAIN_WHITE);
    // This picture is also white wherever it shows, as the icon test checks, yet it must not count
    // as plain white.
    EXPECT_FALSE(PictureArt::IsPlainWhite("ui/roundrect"));
    ASSERT_TRUE(PictureArt::IsPlainWhite(name));
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 300}, std::pair{1080, 3}}) {
        const Image image = Render(name, w, h);
        EXPECT_TRUE(
            std::all_of(image.rgba.begin(), image.rgba.end(), [](std::uint8_t v) { return v == 255; }))
            << w << "x" << h;
    }
}

TEST(PictureArtTest, ShadowIsDarkestInTheMiddleAndFadesOutAtTheEdges) {
    const Image shadow = Render("card/shadow", 60, 84);
    const std::uint8_t* middle = shadow.Pixel(30, 42);
    EXPECT_GT(middle[3], 80);
    EXPECT_LT(middle[0], 20);
    EXPECT_LT(shadow.Pixel(30, 0)[3], 12);
    EXPECT_LT(shadow.Pixel(0, 42)[3], 12);
    // Further in from the top edge the shadow must be denser, so a flat shadow with a hard rim
    // would fail.
    EXPECT_GT(shadow.Pixel(30, 10)[3], shadow.Pixel(30, 2)[3]);
}

TEST(PictureArtTest, IconsAreWhiteSoTheyCanBeTinted) {
    for (const std::string& name : AllNames()) {
        if (!name.starts_with("icon/") && name != "ui/check" && name != "ui/star_outline" &&
            name != "ui/roundrect" && name != "ui/frame") {
            continue;
        }
        const Image image = Render(name, 32, 32);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            // The colour of a fully transparent pixel is never seen, so it may be anything.
            if (image.rgba[i + 3] > 0) {
                // The channels are bytes, so their sum reaches 765 only when all three are 255.
                ASSERT_EQ(image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2], 3 * 255) << name;
            }
        }
    }
}

TEST(PictureArtTest, SoundWavesSitBesideTheSpeakerInTheSameBox) {
    const Image speaker = Render("icon/sound", 64, 64);
    const Image waves = Render("icon/sound_waves", 64, 64);
    int wavesLeft = 64;
    int speakerRight = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Alpha above 128 marks the solid part, so soft edges may overlap.
            EXPECT_FALSE(speaker.Pixel(x, y)[3] > 128 && waves.Pixel(x, y)[3] > 128) << x << "," << y;
            if (waves.Pixel(x, y)[3] > 128) {
                wavesLeft = std::min(wavesLeft, x);
            }
            if (speaker.Pixel(x, y)[3] > 128) {
                speakerRight = std::max(speakerRight, x);
            }
        }
    }
    // The rightmost solid speaker column lies left of the first solid wave column, so both
    // pictures can be drawn into one box.
    EXPECT_GT(wavesLeft, speakerRight);
}

TEST(PictureArtTest, TogglesShowTheirStateByColourAndKnobSide) {
    const Image on = Render("ui/toggle_on", 80, 40);
    const Image off = Render("ui/toggle_off", 80, 40);
    // The track is sampled at the end away from the knob: x 12 when on, x 68 when off. On must be
    // clearly greener than red, while off keeps the two within 20 of each other.
    const std::uint8_t* onTrack = on.Pixel(12, 20);
    EXPECT_GT(onTrack[1], onTrack[0] + 60);
    const std::uint8_t* offTrack = off.Pixel(68, 20);
    EXPECT_LT(std::abs(offTrack[0] - offTrack[1]), 20);
    EXPECT_EQ(on.Pixel(60, 20)[0], 255);
    EXPECT_EQ(off.Pixel(20, 20)[0], 255);
    // Rules out a picture that is white at both knob positions.
    EXPECT_NE(on.Pixel(20, 20)[0], 255);
}

TEST(PictureArtTest, StarIsGold) {
    const Image star = Render("ui/star", 40, 40);
    const std::uint8_t* middle = star.Pixel(20, 21);
    EXPECT_EQ(middle[3], 255);
    // Strong red with weak blue stands for gold here; green is not checked.
    EXPECT_GT(middle[0], 200);
    EXPECT_LT(middle[2], 120);
}

TEST(PictureArtTest, SameNameAndSizeGiveIdenticalPixels) {
    for (const char* name :
         {"face/0/37", "face/1/5", "back/1", "background/0", "background/3", "ui/logo", "icon/settings"}) {
        EXPECT_EQ(Fingerprint(Render(name, 70, 90)), Fingerprint(Render(name, 70, 90))) << name;
    }
}

}  // namespace
}  // namespace velmora
