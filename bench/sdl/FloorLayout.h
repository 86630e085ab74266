#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Picture.h"
#include "platform/backend/ScreenBox.h"

namespace velmora {

/// One picture or text of a floor piece, painted at its own size.
struct FloorLayer {
    std::string picture;  ///< empty for a text
    TextData text{};
    float textPixelSize = 0;
    ScreenBox box{};  ///< relative to its piece's box
    Color color = Color::White();
};

/// What the floor copies once a frame: a piece's layers are composed into one texture before
/// upload; a fill is one rectangle in its colour.
struct FloorPiece {
    enum class Kind { opaque, blended, fill };
    Kind kind = Kind::blended;
    ScreenBox box{};
    Color fill{};
    std::vector<FloorLayer> layers;
};

/// Where the floor draws what: taken from the game's own draw list of the dealt table, so the
/// floor lays out exactly as the game does on every screen shape. A card (shadow, base, face)
/// and a bar button (icon and caption) are one piece each; the background one opaque piece.
/// Kept as text (Write, Read) so the floor program needs no game code to lay out.
struct FloorLayout {
    int width = 0;
    int height = 0;
    std::vector<FloorPiece> pieces;

    static FloorLayout FromDrawList(const DrawList& list, const PictureLibrary& pictures, int width,
                                    int height);
    void Write(std::ostream& out) const;
    /// The layout Write wrote; nothing for a text it cannot read whole.
    static std::optional<FloorLayout> Read(std::istream& in);
};

}  // namespace velmora
