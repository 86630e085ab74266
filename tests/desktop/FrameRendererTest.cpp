/*
 * Checks that FrameRenderer gives the right pixels while it redraws and paints as little as it
 * can. The tests pass draw lists to Draw, then look at the pixels read back, the figures in
 * LastStats and the requests that FakeArt recorded. Where a shortcut must not show, a second
 * renderer with its own art and canvas draws the same content another way and the two images are
 * compared. Draw works from the former frame and from textures kept between calls, so the order of
 * the Draw calls within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "SoftwareCanvas.h"
#include "platform/sdl/FrameRenderer.h"

namespace velmora {
namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

/// Pictures whose pixels depend on the name and on the size asked for, with soft alpha, so
/// that a wrong size, place, order or blend shows in the pixels. Like the game's art, it may be
/// asked for several pictures at once.
struct FakeArt {
    // Guards both call lists, as the callbacks may run on several threads. The callbacks hold it
    // only while recording, so the painting itself can go on side by side.
    std::mutex callsLock;
    std::vector<std::tuple<std::string, int, int>> pictureCalls;
    std::vector<TextData> textCalls;

    ArtCallbacks Callbacks() {
        return {.renderPicture =
                    [this](const std::string& name, int w, int h, Image& out) {
                        {
                            // Recorded before the name is looked at, so a refused picture counts
                            // as a request too.
                            const std::lock_guard<std::mutex> lock(callsLock);
                            pictureCalls.emplace_back(name, w, h);
                        }
                        if (name == "missing") return false;
                        out = Image(w, h);
                        // The seed lies between 0 and 199 and stays the same for a name throughout
                        // one run, so separate FakeArt objects paint equal pictures. That is what
                        // lets two renderers be compared byte for byte.
                        const auto seed = static_cast<int>(std::hash<std::string>{}(name) % 200);
                        for (int y = 0; y < h; ++y) {
                            for (int x = 0; x < w; ++x) {
                                std::uint8_t* p = out.Pixel(x, y);
                                const bool white = name == "white";
                                // The cast keeps the low eight bits: seed 199 at x = 20 gives 259,
                                // stored as 3.
                                p[0] = white ? 255 : static_cast<std::uint8_t>(seed + x * 3);
                                p[1] = white ? 255 : static_cast<std::uint8_t>(y * 5);
                                p[2] = white ? 255 : static_cast<std::uint8_t>(seed ^ (x * y));
                                // Only "white" and "table" are opaque throughout, which the tests
                                // of covers rely on. Other pictures start at alpha 90 and gain 4
                                // for each pixel right or down, so (10, 10) has 170; from x + y =
                                // 42 the value wraps, 258 becoming 2.
                                p[3] = white || name == "table" ? 255
                                                                : static_cast<std::uint8_t>(90 + (x + y) * 4);
                            }
                        }
                        return true;
                    },
                .renderText =
                    [this](const TextData& text, int w, int h, float) {
                        {
                            const std::lock_guard<std::mutex> lock(callsLock);
                            textCalls.push_back(text);
                        }
                        Image out(w, h);
                        for (int y = 0; y < h; ++y) {
                            for (int x = 0; x < w; ++x) {
                                std::uint8_t* p = out.Pixel(x, y);
                                p[0] = p[1] = p[2] = 255;
                                // The ink forms stripes two pixels wide, repeating every six,
                                // shifted by the length of the text alone. "Moves: 1" and "Moves:
                                // 2" therefore have the same ink, and only their colours can tell
                                // them apart on the screen.
                                p[3] = (x / 2 + static_cast<int>(text.value.size())) % 3 == 0 ? 255 : 0;
                            }
                        }
                        return out;
                    }};
    }
};

class FrameRendererTest : public ::testing::Test {
protected:
    PictureLibrary pictures;
    FakeArt art;
    SoftwareCanvas canvas{WIDTH, HEIGHT};
    // Declared last because it is built from the canvas and from callbacks that point into art.
    // Members are destroyed in reverse order, so both outlive the renderer.
    FrameRenderer renderer{canvas.Renderer(), art.Callbacks()};

    // The picture handle comes from the fixture's library, so the same library must be passed to
    // Draw, also for a second renderer.
    DrawItem Picture(ObjectId object, const char* name, PixelRect rect, Color tint = Color::White()) {
        return {.kind = DrawItem::Kind::Image,
                .object = object,
                .rect = rect,
                .picture = pictures.Get(name),
                .color = tint};
    }
    // The colour goes into the text data as well as the item, so a test can tell that the white
    // the art receives was put there by the renderer.
    static DrawItem Label(ObjectId object, const char* value, PixelRect rect, Color color) {
        DrawItem item{.kind = DrawItem::Kind::Text, .object = object, .rect = rect, .color = color};
        item.text.value = value;
        item.text.color = color;
        item.textPixelSize = 8;
        return item;
    }
    // A failed read is recorded without ending the test, since a fatal assertion cannot be used in
    // a function that returns a value.
    Image Pixels(FrameRenderer& from) {
        Image image;
        EXPECT_TRUE(from.ReadPixels(image));
        return image;
    }
};

TEST_F(FrameRendererTest, RedrawingOnlyTheDamageGivesTheSamePixelsAsAFullRedraw) {
    // The reference has its own art and canvas and redraws the whole screen for each list, so no
    // cached texture or leftover pixel is shared with the renderer under test.
    FakeArt fullArt;
    SoftwareCanvas fullCanvas(WIDTH, HEIGHT);
    FrameRenderer full(fullCanvas.Renderer(), fullArt.Callbacks());
    full.SetAlwaysFull(true);

    const DrawItem table = Picture(1, "table", {0, 0, WIDTH, HEIGHT});
    DrawItem cardA = Picture(2, "card/a", {5.5f, 5.2f, 12.3f, 16.7f});
    DrawItem cardB = Picture(3, "card/b", {14, 8, 12, 16}, {1, 0.8f, 0.6f, 0.5f});
    DrawItem label = Label(4, "Moves: 1", {2, 30, 40, 10}, {1, 1, 0, 1});
    std::vector<DrawList> frames;
    frames.push_back({table, cardA, cardB, label});
    cardA.rect.x += 3.3f;
    cardA.rect.y += 1.7f;
    frames.push_back({table, cardA, cardB, label});
    // The size is 12 x 1.3 = 15.6 by 16 x 1.3 = 20.8. The card also moves behind the label in the
    // list, so this frame changes the drawing order as well as the place.
    cardB.rect = {12.2f, 6.8f, 15.6f, 20.8f};  // lifted over the other card, 1.3 times as large
    frames.push_back({table, cardA, label, cardB});
    // Object 2 goes and object 5 appears far from it, so the old place must be uncovered too. The
    // new card would reach 68 by 50 and is cut by the edge of the 64 by 48 screen.
    frames.push_back({table, Picture(5, "card/c", {58, 40, 10, 10}), label, cardB});
    label = Label(4, "Moves: 2", label.rect, {0.2f, 1, 1, 0.7f});
    frames.push_back({table, label, cardB});
    frames.push_back(frames.back());  // redrawn once more: the new tints are baked now
    frames.push_back(frames.back());  // nothing left to draw
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool changed = renderer.Draw(frames[i], pictures, WIDTH, HEIGHT);
        full.Draw(frames[i], pictures, WIDTH, HEIGHT);
        // Of the seven frames, 0 to 5 draw something. Frame 5 repeats the list of frame 4 and
        // counts only because of the baking; frame 6 must report no change.
        EXPECT_EQ(changed, i + 1 < frames.size()) << "frame " << i;
        // The first frame has nothing earlier to build on, so it may damage the whole screen.
        if (i > 0 && changed) {
            EXPECT_LT(renderer.LastStats().damagedPixels, WIDTH * HEIGHT) << "frame " << i;
        }
        // The bytes must be equal, with no allowance for rounding, even though several rectangles
        // lie on fractions of a pixel.
        EXPECT_EQ(Pixels(renderer).rgba, Pixels(full).rgba) << "frame " << i;
    }
}

TEST_F(FrameRendererTest, RasterisesEachPictureAtItsWholePixelSizeOnce) {
    DrawItem card = Picture(1, "card/a", {10.4f, 5.6f, 20.3f, 30.2f});
    renderer.Draw({card}, pictures, WIDTH, HEIGHT);
    // The size must come from the width alone. At x = 17.4 the rounded edges would be 17 and 38,
    // giving 21 pixels and a needless new texture, while 20.3 rounds to 20.
    for (const float dx : {7.0f, 0.3f, 0.3f}) {  // sub-pixel steps keep the whole-pixel size
        card.rect.x += dx;
        renderer.Draw({card}, pictures, WIDTH, HEIGHT);
        EXPECT_EQ(renderer.LastStats().rasterised, 0u) << "moved, same size: the cached texture";
    }
    // 20.3 x 1.3 = 26.39 and 30.2 x 1.3 = 39.26, hence the second request at 26 by 39.
    card.rect.width *= 1.3f;
    card.rect.height *= 1.3f;
    renderer.Draw({card}, pictures, WIDTH, HEIGHT);
    EXPECT_EQ(art.pictureCalls,
              (std::vector<std::tuple<std::string, int, int>>{{"card/a", 20, 30}, {"card/a", 26, 39}}));
}

TEST_F(FrameRendererTest, APictureTheArtRefusesIsAskedForOnceAndDrawsNothing) {
    DrawItem missing = Picture(1, "missing", {4, 4, 10, 10});
    renderer.Draw({missing}, pictures, WIDTH, HEIGHT);
    // The move makes the second frame differ, so the picture comes up for drawing again and the
    // refusal has to be remembered. The pixel read below, (26, 8), lies inside the new place,
    // which starts at x = 24.
    missing.rect.x += 20;
    renderer.Draw({missing}, pictures, WIDTH, HEIGHT);
    EXPECT_EQ(art.pictureCalls.size(), 1u);
    EXPECT_EQ(renderer.LastStats().itemsDrawn, 0u);
    const Image image = Pixels(renderer);
    EXPECT_EQ(image.Pixel(26, 8)[0] + image.Pixel(26, 8)[1] + image.Pixel(26, 8)[2], 0);
}

TEST_F(FrameRendererTest, TintsMultiplyThePictureOverWhatIsBelow) {
    struct Case {
        Color tint;
        int r, g, b;
    };
    // Nothing lies below but black, so a channel becomes 255 x tint x alpha: 255 x 0.5 = 127.5
    // gives 128, and red at alpha 0.25 gives 63.75, so 64.
    for (const Case& c : {Case{{1, 1, 1, 1}, 255, 255, 255}, Case{{0.5f, 1, 0, 1}, 128, 255, 0},
                          Case{{1, 1, 1, 0.5f}, 128, 128, 128}, Case{{1, 0, 0, 0.25f}, 64, 0, 0}}) {
        renderer.Draw({Picture(1, "white", {0, 0, 8, 8}, c.tint)}, pictures, WIDTH, HEIGHT);
        const Image image = Pixels(renderer);
        const std::uint8_t* p = image.Pixel(3, 3);
        EXPECT_NEAR(p[0], c.r, 2);
        EXPECT_NEAR(p[1], c.g, 2);
        EXPECT_NEAR(p[2], c.b, 2);
    }
}

// A backdrop the size of the screen, dimming the table, must not cost a screen-sized texture.
TEST_F(FrameRendererTest, APlainWhitePictureIsFilledInItsTintWithTheSamePixelsAndNoTexture) {
    FakeArt plainArt;
    ArtCallbacks callbacks = plainArt.Callbacks();
    // Only this renderer is told which pictures are plain white. The fixture's renderer has no
    // such callback and copies a texture, which makes it the reference.
    callbacks.isPlainWhite = [](const std::string& name) { return name == "white"; };
    SoftwareCanvas plainCanvas(WIDTH, HEIGHT);
    FrameRenderer filled(plainCanvas.Renderer(), callbacks);
    const DrawItem table = Picture(1, "table", {0, 0, WIDTH, HEIGHT});
    // The alphas run from opaque to 0, where the table must stay as it was.
    for (const Color tint :
         {Color{1, 1, 1, 1}, Color{0, 0, 0, 0.6f}, Color{0.5f, 1, 0, 0.25f}, Color{1, 1, 1, 0}}) {
        // The edges lie between pixels, so the fill must round to the same whole pixels as the
        // copy does; a row or column off would differ by far more than 1.
        const DrawList list{table, Picture(2, "white", {3.4f, 2.6f, 40.2f, 30.5f}, tint)};
        renderer.Draw(list, pictures, WIDTH, HEIGHT);
        filled.Draw(list, pictures, WIDTH, HEIGHT);
        const Image copied = Pixels(renderer);
        const Image fill = Pixels(filled);
        int worst = 0;
        // The bytes are widened to int before they are subtracted, so a negative difference
        // reaches abs intact.
        for (std::size_t i = 0; i < fill.rgba.size(); ++i)
            worst = std::max(worst, std::abs(fill.rgba[i] - copied.rgba[i]));
        EXPECT_LE(worst, 1) << "alpha " << tint.a;
    }
    for (const auto& [name, w, h] : plainArt.pictureCalls)
        EXPECT_EQ(name, "table") << "no texture of the rectangle";
}

TEST_F(FrameRendererTest, ASteadyTintIsBakedOnceAndAChangingOneTintsAsItIsCopied) {
    const auto card = [&](Color tint) {
        return DrawList{Picture(1, "table", {0, 0, WIDTH, HEIGHT}),
                        Picture(2, "card/a", {10, 10, 20, 20}, tint)};
    };
    const Color steady{1, 0.5f, 0.25f, 0.8f};
    renderer.Draw(card(steady), pictures, WIDTH, HEIGHT);
    const Image modulated = Pixels(renderer);
    // Seeing the same tint a second time is what triggers the baking, so an unchanged list still
    // redraws once. The one picture rasterised is the tinted card, as the table is already held.
    EXPECT_TRUE(renderer.Draw(card(steady), pictures, WIDTH, HEIGHT)) << "redrawn with the tint baked";
    EXPECT_EQ(renderer.LastStats().rasterised, 1u);
    const Image baked = Pixels(renderer);
    EXPECT_FALSE(renderer.Draw(card(steady), pictures, WIDTH, HEIGHT));
    // Tinting beforehand and tinting during the copy round at different moments, so the two images
    // may differ slightly.
    int worst = 0;
    for (std::size_t i = 0; i < baked.rgba.size(); ++i)
        worst = std::max(worst, std::abs(baked.rgba[i] - modulated.rgba[i]));
    EXPECT_LE(worst, 2);
    // Each alpha is shown for a single frame and so is not baked. The untinted card painted for
    // the first frame serves all three steps.
    for (const float alpha : {0.2f, 0.4f, 0.6f}) {  // a fade: the plain picture, tinted
        renderer.Draw(card({1, 1, 1, alpha}), pictures, WIDTH, HEIGHT);
        EXPECT_EQ(renderer.LastStats().rasterised, 0u) << alpha;
    }
}

TEST_F(FrameRendererTest, TextIsPaintedWhiteOnceAndTakesItsColourWhenDrawn) {
    const PixelRect box{0, 0, 30, 10};
    renderer.Draw({Label(1, "Score", box, {1, 0, 0, 1})}, pictures, WIDTH, HEIGHT);
    const Image red = Pixels(renderer);
    renderer.Draw({Label(1, "Score", box, {0, 0, 1, 1})}, pictures, WIDTH, HEIGHT);
    const Image blue = Pixels(renderer);
    ASSERT_EQ(art.textCalls.size(), 1u);
    EXPECT_EQ(art.textCalls[0].color, Color::White());
    // "Score" has five letters: ink where (x / 2 + 5) % 3 == 0, so at x = 2.
    EXPECT_EQ(red.Pixel(2, 5)[0], 255);
    EXPECT_EQ(red.Pixel(2, 5)[2], 0);
    EXPECT_EQ(blue.Pixel(2, 5)[0], 0);
    EXPECT_EQ(blue.Pixel(2, 5)[2], 255);
    // Box and colour stay the same here, so the new value alone asks for the second painting.
    renderer.Draw({Label(1, "Score: 10", box, {0, 0, 1, 1})}, pictures, WIDTH, HEIGHT);
    EXPECT_EQ(art.textCalls.size(), 2u);
}

TEST_F(FrameRendererTest, ATurnsFittedTableCopiesTheBackgroundHeldAtTheScreensOrTheTurnedSize) {
    // Upright (HEIGHT x WIDTH), then turned: for a moment a table shows fitted into the screen,
    // its background and a card as they were, smaller.
    const PixelRect upright{0, 0, HEIGHT, WIDTH};
    // Both fitted sizes keep the upright 3 to 4 shape of 48 by 64: 27 by 36 on the upright screen
    // and 36 by 48 on the turned one. The shared shape lets the background held at full size be
    // scaled down without distortion.
    const PixelRect fittedUpright{10, 0, 27, 36};
    const PixelRect fittedTurned{14, 0, 36, 48};
    renderer.Draw({Picture(1, "background/0", upright), Picture(2, "card/a", {4, 4, 20, 28})}, pictures,
                  HEIGHT, WIDTH);
    // The full-size background and the card are held from the frame above; from here on only new
    // requests are counted.
    art.pictureCalls.clear();
    renderer.Draw({Picture(1, "background/0", fittedUpright)}, pictures, HEIGHT, WIDTH);
    EXPECT_TRUE(art.pictureCalls.empty()) << "the screen's shape, smaller";
    renderer.Draw({Picture(1, "background/0", fittedTurned), Picture(2, "card/a", {17, 3, 15, 21}),
                   Picture(3, "background/1", fittedTurned)},
                  pictures, WIDTH, HEIGHT);
    std::sort(art.pictureCalls.begin(), art.pictureCalls.end());  // painted side by side
    EXPECT_EQ(art.pictureCalls,
              (std::vector<std::tuple<std::string, int, int>>{{"background/1", 36, 48}, {"card/a", 15, 21}}))
        << "the turned shape: the background held is copied smaller; a card is painted at its size, as is a "
           "background not held";
    // Drawn alone, without the other background on top, so the pixel at (30, 24) comes from the
    // reduced copy. The table spans x = 14 to 50, which leaves (4, 24) outside it.
    renderer.Draw({Picture(1, "background/0", fittedTurned)}, pictures, WIDTH, HEIGHT);
    const Image image = Pixels(renderer);
    EXPECT_GT(image.Pixel(30, 24)[0] + image.Pixel(30, 24)[1] + image.Pixel(30, 24)[2], 0)
        << "the fitted table";
    EXPECT_EQ(image.Pixel(4, 24)[0] + image.Pixel(4, 24)[1] + image.Pixel(4, 24)[2], 0) << "beside it";
}

TEST_F(FrameRendererTest, ATextWhoseValueChangesLeavesNoTextureOfItsFormerValues) {
    // A clock: a new value every second, at two sizes as the phone turns, steady in its colour,
    // beside a label that stays.
    const Color ink{1, 1, 0.8f, 1};
    std::size_t textures = 0;
    for (int second = 0; second < 10; ++second) {
        const std::string value = "Time: 00:0" + std::to_string(second);
        // Both sizes come round within each second, so textures of a former value must go at
        // either size.
        for (const PixelRect box : {PixelRect{0, 0, 40, 10}, PixelRect{0, 0, 30, 8}}) {
            for (int frame = 0; frame < 2; ++frame)  // the second frame bakes the colour
                renderer.Draw({Label(1, value.c_str(), box, ink), Label(2, "Moves: 1", {0, 20, 40, 10}, ink)},
                              pictures, WIDTH, HEIGHT);
        }
        // The count is taken after the second value, once one replacement has happened, and must
        // then hold through the eight values that follow.
        if (second == 1) textures = renderer.Cache().Count();
        if (second >= 1) {
            EXPECT_EQ(renderer.Cache().Count(), textures) << "second " << second;
        }
    }
    const auto paintings = std::count_if(art.textCalls.begin(), art.textCalls.end(),
                                         [](const TextData& text) { return text.value == "Moves: 1"; });
    EXPECT_EQ(paintings, 2) << "the label that stays: white, then baked in its colour, once each";
}

TEST_F(FrameRendererTest, AStackOfLayersIsOneCopyWithThePixelsOfItsLayersDrawnInTurn) {
    FakeArt layeredArt;
    SoftwareCanvas layeredCanvas(WIDTH, HEIGHT);
    FrameRenderer layered(layeredCanvas.Renderer(), layeredArt.Callbacks());
    // An alpha that rounds to 255 draws the same pixels but keeps a picture out of any stack.
    const Color unstacked{1, 1, 1, 0.9999f};
    // The base and the face lie wholly within the shadow and join it. The last card merely
    // overlaps the shadow's right edge, starting at 30 where the shadow ends at 9.5 + 22 = 31.5,
    // and stays a copy of its own.
    const auto card = [&](Color tint) {
        return DrawList{
            Picture(1, "table", {0, 0, WIDTH, HEIGHT}), Picture(2, "shadow", {9.5f, 9.5f, 22, 26}, tint),
            Picture(3, "base", {12.5f, 12.5f, 16, 20}, tint),
            Picture(4, "face", {12.5f, 12.5f, 16, 20}, tint), Picture(5, "card/b", {30, 20, 16, 20}, tint)};
    };
    renderer.Draw(card(Color::White()), pictures, WIDTH, HEIGHT);
    EXPECT_EQ(renderer.LastStats().itemsDrawn, 3u)
        << "the table, one copy for the stack of three, the card beside";
    layered.Draw(card(unstacked), pictures, WIDTH, HEIGHT);
    // All five pictures are copied one by one here, which confirms that this renderer really is
    // the unstacked reference.
    EXPECT_EQ(layered.LastStats().itemsDrawn, 5u);
    const Image baked = Pixels(renderer);
    const Image inTurn = Pixels(layered);
    int worst = 0;
    for (std::size_t i = 0; i < baked.rgba.size(); ++i)
        worst = std::max(worst, std::abs(baked.rgba[i] - inTurn.rgba[i]));
    EXPECT_LE(worst, 4) << "only rounding: SDL blends with its own approximations";
}

TEST_F(FrameRendererTest, AScreenOfNewCardsPaintsEachLayerOnceAndBakesEachCardAsIfAlone) {
    // Every card at once, as after a turn of the phone, against the same cards dealt one a frame.
    FakeArt dealtArt;
    SoftwareCanvas dealtCanvas(WIDTH, HEIGHT);
    FrameRenderer dealt(dealtCanvas.Renderer(), dealtArt.Callbacks());
    const std::vector<std::string> faces{"face/a", "face/b", "face/c", "face/d", "face/e", "face/f"};
    DrawList table{Picture(1, "table", {0, 0, WIDTH, HEIGHT})};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const float x = 2.5f + 10.0f * static_cast<float>(i);
        // Three ids are set aside for each card, so 10 to 12 are followed by 13 to 15 and no two
        // layers share one.
        const auto id = static_cast<ObjectId>(10 + 3 * i);
        // The shadow starts one pixel left of its card and so reaches one pixel over the card
        // before it. A wrong order of the cards would therefore show.
        table.push_back(Picture(id, "shadow", {x - 1, 7, 12, 16}));
        table.push_back(Picture(id + 1, "base", {x, 8, 10, 14}));
        table.push_back(Picture(id + 2, faces[i].c_str(), {x, 8, 10, 14}));
        // Drawing after each card makes this renderer bake one new stack at a time, while the
        // other first meets the finished list with all six.
        dealt.Draw(table, pictures, WIDTH, HEIGHT);
    }
    renderer.Draw(table, pictures, WIDTH, HEIGHT);
    EXPECT_EQ(renderer.LastStats().itemsDrawn, 1 + faces.size());
    std::vector<std::tuple<std::string, int, int>> painted = art.pictureCalls;
    std::sort(painted.begin(), painted.end());
    std::vector<std::tuple<std::string, int, int>> once{
        {"table", WIDTH, HEIGHT}, {"shadow", 12, 16}, {"base", 10, 14}};
    // The eighteen card layers need only eight paintings: one shadow, one base and six faces. Both
    // lists are sorted because the order of the requests does not matter here.
    for (const std::string& face : faces) once.emplace_back(face, 10, 14);
    std::sort(once.begin(), once.end());
    EXPECT_EQ(painted, once);
    EXPECT_EQ(Pixels(renderer).rgba, Pixels(dealt).rgba);
}

TEST_F(FrameRendererTest, WhatAnOpaqueCoverHidesIsNeitherDrawnNorRasterised) {
    const DrawItem card = Picture(1, "card/a", {4, 4, 10, 10});
    // The table comes later in the list and its art is opaque, so the card under it must not even
    // be requested.
    renderer.Draw({card, Picture(2, "table", {0, 0, WIDTH, HEIGHT})}, pictures, WIDTH, HEIGHT);
    EXPECT_EQ(renderer.LastStats().itemsDrawn, 1u);
    EXPECT_EQ(art.pictureCalls, (std::vector<std::tuple<std::string, int, int>>{{"table", WIDTH, HEIGHT}}));
    renderer.Draw({card, Picture(2, "table", {0, 0, WIDTH, HEIGHT}, {1, 1, 1, 0.5f})}, pictures, WIDTH,
                  HEIGHT);
    EXPECT_EQ(renderer.LastStats().itemsDrawn, 2u) << "a fading cover shows what is under it";

    // A cover over part of the screen hides what lies wholly under it, nothing else.
    art.pictureCalls.clear();
    // The cover spans 0 to 20 both ways. The card at 4 to 14 is wholly under it and is left out,
    // while the one starting at x = 30 is clear of it.
    renderer.Draw({Picture(3, "card/b", {4, 4, 10, 10}), Picture(4, "card/c", {30, 4, 10, 10}),
                   Picture(5, "table", {0, 0, 20, 20})},
                  pictures, WIDTH, HEIGHT);
    EXPECT_EQ(art.pictureCalls,
              (std::vector<std::tuple<std::string, int, int>>{{"table", 20, 20}, {"card/c", 10, 10}}));
}

TEST_F(FrameRendererTest, AtRestTheScreenFillingPictureIsPaintedAheadAtTheTurnedSize) {
    const auto table = [&](int width, int height) {
        return DrawList{Picture(1, "table", {0, 0, static_cast<float>(width), static_cast<float>(height)}),
                        Picture(2, "card/a", {4, 4, 10, 14})};
    };
    renderer.Draw(table(WIDTH, HEIGHT), pictures, WIDTH, HEIGHT);
    // Nothing has changed, so nothing is drawn; this idle call is the renderer's chance to paint
    // the table at 48 by 64.
    EXPECT_FALSE(renderer.Draw(table(WIDTH, HEIGHT), pictures, WIDTH, HEIGHT)) << "at rest";
    // The card keeps its 10 by 14 size and is still held, so a count of 0 below depends on the
    // table alone.
    renderer.Draw(table(HEIGHT, WIDTH), pictures, HEIGHT, WIDTH);  // the phone turns
    EXPECT_EQ(renderer.LastStats().rasterised, 0u) << "the turned table was painted ahead";
    // Taken because painting ahead may call the art from another thread. The count of 1 shows that
    // the turn did not ask for the table again.
    const std::lock_guard<std::mutex> lock(art.callsLock);
    EXPECT_EQ(std::count(art.pictureCalls.begin(), art.pictureCalls.end(),
                         std::tuple<std::string, int, int>{"table", HEIGHT, WIDTH}),
              1);
}

TEST_F(FrameRendererTest, ANewScreenSizeRedrawsEverything) {
    // The picture and its place stay the same, so only the new screen size can cause the second
    // redraw. The damage must be the full 40 x 30 = 1200 pixels, not the 32 x 24 = 768 of the
    // picture.
    const DrawList list{Picture(1, "table", {0, 0, 32, 24})};
    renderer.Draw(list, pictures, WIDTH, HEIGHT);
    EXPECT_TRUE(renderer.Draw(list, pictures, 40, 30));
    EXPECT_EQ(renderer.LastStats().damagedPixels, 40 * 30);
    // The image read back has the size last given to Draw, although the canvas was made 64 by 48.
    EXPECT_EQ(Pixels(renderer).width, 40);
}

}  // namespace
}  // namespace velmora
