/*
 * Runs the canvas against the fake page to see which images it uploads, reuses and draws. Each
 * Draw paints missing texts through the renderText callback, sends them to the page and ends in
 * one command list; the tests then compare the page's counters with the cache's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Picture.h"
#include "platform/web/FakePage.h"
#include "platform/web/WebCanvas.h"

namespace velmora {
namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 60;

class WebCanvasTest : public ::testing::Test {
protected:
    // Members are initialised in this order, so the page is emptied before the canvas below can
    // call on it.
    FakePage& page = FakePage::Fresh();
    PictureLibrary pictures;
    int textsPainted = 0;
    WebCanvas canvas{ArtCallbacks{.renderText = [this](const TextData&, int w, int h, float) {
        ++textsPainted;
        return Image(w, h);
    }}};

    static DrawItem Label(ObjectId object, const std::string& value, PixelRect rect) {
        DrawItem item{.kind = DrawItem::Kind::Text, .object = object, .rect = rect, .color = Color::White()};
        item.text.value = value;
        item.textPixelSize = 8;
        return item;
    }
};

TEST_F(WebCanvasTest, AClockKeepsOneImageAtEachSizeAndDrawsEachSecondIntoTheCanvasItHas) {
    // A clock beside a label that stays, the phone turned each second: two sizes of the clock.
    for (int second = 0; second < 10; ++second) {
        const std::string value = "Time: 00:0" + std::to_string(second);
        for (const PixelRect box : {PixelRect{0, 0, 40, 10}, PixelRect{0, 0, 30, 8}})
            canvas.Draw({Label(1, value, box), Label(2, "Moves: 1", {0, 20, 40, 10})}, pictures, WIDTH,
                        HEIGHT);
    }
    EXPECT_EQ(canvas.Cache().Count(), 3u) << "the clock at its two sizes and the label";
    EXPECT_EQ(page.images.size(), 4u) << "and the spare the clock's next second at the first size takes";
    // The first second makes three canvases. In the next, the clock's first size makes a fourth,
    // as its old image is given up only at the end of that frame; from then on each size finds a
    // spare.
    EXPECT_EQ(page.canvasesMade, 4)
        << "from its second second on, the clock is drawn into canvases the page has";
    // Ten seconds at two sizes make 20, and the label adds one.
    EXPECT_EQ(page.uploads, 21);
    EXPECT_EQ(textsPainted, 21) << "the label that stays is painted once";
}

TEST_F(WebCanvasTest, AnImageTheFrameDrawsIsKeptUntilThePageHasDrawnIt) {
    // Two labels of one value, overlapping: the frame in which the first changes redraws the
    // second with the image the first gives up.
    const PixelRect first{0, 0, 20, 10};
    const PixelRect second{10, 0, 20, 10};
    canvas.Draw({Label(1, "0", first), Label(2, "0", second)}, pictures, WIDTH, HEIGHT);
    canvas.Draw({Label(1, "1", first), Label(2, "0", second)}, pictures, WIDTH, HEIGHT);
    // Holds the second frame alone, as each draw replaces the list.
    const std::vector<float>& commands = page.lastCommands;
    int imagesDrawn = 0;
    for (std::size_t i = 0; i < commands.size();) {
        const auto command = static_cast<WebCanvas::Command>(commands[i]);
        if (command == WebCanvas::IMAGE) {
            ++imagesDrawn;
            EXPECT_EQ(page.images.count(static_cast<int>(commands[i + 1])), 1u)
                << "image " << commands[i + 1];
        }
        // Each step is the command and its operands together. A wrong length would make the walk
        // read an operand as the next command.
        i += command == WebCanvas::BEGIN_BOX ? 5
             : command == WebCanvas::IMAGE   ? 7
             : command == WebCanvas::FILL    ? 9
                                             : 1;
    }
    EXPECT_EQ(imagesDrawn, 2);
    EXPECT_EQ(canvas.Cache().Spares(), 0u) << "the value the second label shows is not given up";
}

}  // namespace
}  // namespace velmora
