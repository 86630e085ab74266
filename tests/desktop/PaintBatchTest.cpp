/*
 * Checks that a batch paints a single picture and a layered stack together, then gives out each
 * finished image once under its key. The art callback fills each image with opaque white, so only
 * keys and sizes matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/sdl/PaintBatch.h"

namespace velmora {
namespace {

ArtCallbacks SolidArt() {
    return {.renderPicture = [](const std::string&, int w, int h, Image& out) {
        out = Image(w, h);
        for (std::size_t i = 0; i < out.rgba.size(); ++i) out.rgba[i] = 255;
        return true;
    }};
}

TEST(PaintBatch, HandsOverWhatWasAskedForOnceAndKeepsNoPixels) {
    const ArtCallbacks art = SolidArt();
    PaintBatch batch(art);
    batch.AddPicture("table", 8, 6, nullptr);
    const std::vector<LayerBaker::Layer> card = {{"card/base", ScreenBox{0, 0, 4, 5}},
                                                 {"face/1", ScreenBox{1, 1, 2, 3}}};
    batch.AddStack("card", card, 4, 5);
    batch.PaintAll();
    std::map<std::string, std::size_t> taken;
    batch.HandOver([&](const std::string& key, const Image& image) { taken[key] = image.rgba.size(); });
    // At four bytes a pixel the picture is 192 bytes and the stack 80. The stack arrives as one
    // image under its own key.
    const std::map<std::string, std::size_t> asked = {
        {PaintBatch::PictureKey("table", 8, 6, nullptr), 8 * 6 * 4}, {"card", 4 * 5 * 4}};
    EXPECT_EQ(taken, asked) << "the stack's layers are not handed over";
    // A second pass may still visit the keys, but by then the images must be empty.
    batch.HandOver([](const std::string& key, const Image& image) {
        EXPECT_TRUE(image.Empty()) << key << ": held after it was handed over";
    });
}

}  // namespace
}  // namespace velmora
