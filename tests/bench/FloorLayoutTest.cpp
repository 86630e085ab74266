/*
 * Turns the draw list of a dealt table into a FloorLayout and checks how its layers are grouped
 * into pieces, then that its text form survives a round trip. Malformed texts must be refused as a
 * whole, with no partly filled layout returned. The first two tests build the layout from a real
 * deal at 540 by 960, so a change in what the table draws can show up here.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FloorLayout.h"
#include "support/DealtTable.h"

namespace velmora {
namespace {

/// The floor lays out from the game's own dealt table: what a wrong grouping would change.
TEST(FloorLayout, TheDealtTableIsOneOpaqueBackgroundAndOnePieceForEachCardInsideTheScreen) {
    DealtTable table;
    const FloorLayout layout =
        FloorLayout::FromDrawList(table.engine.BuildDrawList(), table.engine.Pictures(), 540, 960);
    int cards = 0;
    int opaque = 0;
    for (const FloorPiece& piece : layout.pieces) {
        // A piece may have no layers, and front() on an empty list is undefined, so such a piece
        // gets a name of its own in the trace.
        SCOPED_TRACE(piece.layers.empty() ? std::string("a fill") : piece.layers.front().picture);
        if (piece.kind == FloorPiece::Kind::opaque) ++opaque;
        if (!piece.layers.empty() && piece.layers.front().picture == "card/shadow") {
            ++cards;
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the name begins with "face/".
            EXPECT_EQ(piece.layers.back().picture.rfind("face/", 0), 0u) << "a card ends with its face";
        }
        for (const FloorLayer& layer : piece.layers) {
            // Layer boxes are measured from their piece's corner, which is why they are compared
            // with 0 and the piece's size and not with the screen.
            EXPECT_GE(layer.box.x, 0);
            EXPECT_GE(layer.box.y, 0);
            EXPECT_LE(layer.box.x + layer.box.width, piece.box.width) << "a layer lies within its piece";
            EXPECT_LE(layer.box.y + layer.box.height, piece.box.height);
        }
    }
    EXPECT_EQ(cards, 52);
    EXPECT_EQ(opaque, 1) << "the background, and nothing else, covers what is under it";
}

TEST(FloorLayout, ReadsBackWhatItWritesTextsWithSpacesIncluded) {
    DealtTable table;
    const FloorLayout layout =
        FloorLayout::FromDrawList(table.engine.BuildDrawList(), table.engine.Pictures(), 540, 960);
    std::ostringstream written;
    layout.Write(written);
    // Makes sure the layout holds a text with a space; without one the round trip would prove
    // nothing about spaces.
    ASSERT_NE(written.str().find("Time: 00:00"), std::string::npos) << "the clock, a text with a space";
    std::istringstream in(written.str());
    const std::optional<FloorLayout> read = FloorLayout::Read(in);
    ASSERT_TRUE(read.has_value());
    std::ostringstream again;
    read->Write(again);
    EXPECT_EQ(again.str(), written.str());
}

TEST(FloorLayout, RefusesATextItCannotReadWhole) {
    // Each text breaks one rule only. The last one has a sound header and piece, so just the
    // layer's kind can be the cause of the refusal.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"no header", "piece opaque 0 0 10 10 0 0 0 1\n"},
        {"a layer before any piece", "floor 10 10\npicture background/0 0 0 10 10 1 1 1 1\n"},
        {"an unknown kind of piece", "floor 10 10\npiece shiny 0 0 10 10 0 0 0 1\n"},
        {"a box cut short", "floor 10 10\npiece opaque 0 0 10\n"},
        {"an unknown kind of layer",
         "floor 10 10\npiece blended 0 0 10 10 0 0 0 1\nsound riffle 0 0 1 1 1 1 1 1\n"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        std::istringstream in(bad.text);
        EXPECT_FALSE(FloorLayout::Read(in).has_value());
    }
}

}  // namespace
}  // namespace velmora
