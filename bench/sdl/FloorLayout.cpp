/*
 * Turns a frame's draw list into pieces, each a box with the layers painted inside it, and stores
 * that layout as text or reads it back. FromDrawList makes a layer of every item, PieceEnd finds
 * where each piece stops, and PieceOf joins that run into one box. An empty picture name marks a
 * text layer throughout. Write and Read must agree on the order of fields, so a change on one side
 * needs the same change on the other.
 */
#include "FloorLayout.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace velmora {

namespace {

// Searching backwards from position 0 can match only at the very start of the name.
bool StartsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

// Works on far edges: x 10 width 20 and x 25 width 15 end at 30 and 40, giving x 10 width 30.
ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

FloorLayer LayerOf(const DrawItem& item, const PictureLibrary& pictures) {
    FloorLayer layer;
    layer.box = ScreenBox::Snap(item.rect);
    layer.color = item.color;
    if (item.kind == DrawItem::Kind::Text) {
        layer.text = item.text;
        // Both colours must agree, because only the layer's own is written out and ReadLayer
        // copies it into the text again.
        layer.text.color = item.color;
        layer.textPixelSize = item.textPixelSize;
    } else {
        layer.picture = pictures.NameOf(item.picture);
    }
    return layer;
}

/// One past the last item of the piece that starts at `first`: a card runs from its shadow to
/// its face; an icon takes the icons drawn in its box and the caption under them.
std::size_t PieceEnd(const DrawList& list, const std::vector<FloorLayer>& layers, std::size_t first) {
    const std::string& name = layers[first].picture;
    std::size_t end = first + 1;
    if (name == "card/shadow") {
        while (end < list.size() && !StartsWith(layers[end - 1].picture, "face/")) ++end;
        return end;
    }
    if (!StartsWith(name, "icon/") && !StartsWith(name, "ui/star")) return end;
    // Only the top left corner is compared, so pictures of different sizes can share a piece.
    const auto sameBox = [&](std::size_t i) {
        return !layers[i].picture.empty() && layers[i].box.x == layers[first].box.x &&
               layers[i].box.y == layers[first].box.y;
    };
    while (end < list.size() && sameBox(end)) ++end;
    // At most one text is taken as the caption, wherever its box lies.
    if (end < list.size() && layers[end].picture.empty()) ++end;
    return end;
}

// Needs at least one layer, since the first one seeds the box and decides the kind.
FloorPiece PieceOf(std::vector<FloorLayer> layers) {
    FloorPiece piece;
    piece.box = layers.front().box;
    for (const FloorLayer& layer : layers) piece.box = Union(piece.box, layer.box);
    const std::string& first = layers.front().picture;
    if (StartsWith(first, "background/")) piece.kind = FloorPiece::Kind::opaque;
    if (first == "ui/rect") {
        piece.kind = FloorPiece::Kind::fill;
        piece.fill = layers.front().color;
        // A fill is fully told by its box and colour. Clearing also ends `first`, which refers
        // into this vector, so the name must not be read below.
        layers.clear();
    }
    // Layer boxes become relative to the piece: a layer at x 112 in a piece at x 100 is kept as
    // 12.
    for (FloorLayer& layer : layers) {
        layer.box.x -= piece.box.x;
        layer.box.y -= piece.box.y;
    }
    piece.layers = std::move(layers);
    return piece;
}

void WriteBox(std::ostream& out, const ScreenBox& box) {
    out << ' ' << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height;
}

void WriteColor(std::ostream& out, const Color& color) {
    out << ' ' << color.r << ' ' << color.g << ' ' << color.b << ' ' << color.a;
}

bool ReadBox(std::istream& in, ScreenBox& box) {
    return static_cast<bool>(in >> box.x >> box.y >> box.width >> box.height);
}

bool ReadColor(std::istream& in, Color& color) {
    return static_cast<bool>(in >> color.r >> color.g >> color.b >> color.a);
}

const char* KindName(FloorPiece::Kind kind) {
    switch (kind) {
        case FloorPiece::Kind::opaque:
            return "opaque";
        case FloorPiece::Kind::fill:
            return "fill";
        default:
            return "blended";
    }
}

// Compares against KindName so each word is spelled once; a new kind has to be added to this list
// and to that switch.
std::optional<FloorPiece::Kind> KindNamed(const std::string& name) {
    for (FloorPiece::Kind kind :
         {FloorPiece::Kind::opaque, FloorPiece::Kind::blended, FloorPiece::Kind::fill})
        if (name == KindName(kind)) return kind;
    return std::nullopt;
}

/// A `picture` or `text` line after its first word; false for one that cannot be read.
bool ReadLayer(const std::string& word, std::istringstream& line, FloorLayer& layer) {
    // The name is read up to the next space, so picture names must not contain any.
    if (word == "picture")
        return static_cast<bool>(line >> layer.picture) && ReadBox(line, layer.box) &&
               ReadColor(line, layer.color);
    if (word != "text") return false;
    int align = 0;
    int weight = 0;
    if (!(line >> layer.textPixelSize >> layer.text.fontSize >> align >> weight) ||
        !ReadBox(line, layer.box) || !ReadColor(line, layer.color))
        return false;
    layer.text.align = static_cast<TextAlign>(align);
    layer.text.weight = static_cast<FontWeight>(weight);
    layer.text.color = layer.color;
    line.get();  // the space before the value, which may hold spaces of its own
    // The result is not checked, so a text with an empty value is still accepted.
    std::getline(line, layer.text.value);
    return true;
}

}  // namespace

FloorLayout FloorLayout::FromDrawList(const DrawList& list, const PictureLibrary& pictures, int width,
                                      int height) {
    std::vector<FloorLayer> layers;
    for (const DrawItem& item : list) layers.push_back(LayerOf(item, pictures));
    FloorLayout layout;
    layout.width = width;
    layout.height = height;
    for (std::size_t first = 0; first < list.size();) {
        const std::size_t end = PieceEnd(list, layers, first);
        // The first layer's alpha decides for the whole piece: at zero, everything up to `end` is
        // left out.
        if (layers[first].color.a > 0)
            layout.pieces.push_back(PieceOf({layers.begin() + static_cast<std::ptrdiff_t>(first),
                                             layers.begin() + static_cast<std::ptrdiff_t>(end)}));
        // PieceEnd returns at least `first` + 1, so the loop always advances.
        first = end;
    }
    return layout;
}

void FloorLayout::Write(std::ostream& out) const {
    out << "floor " << width << ' ' << height << '\n';
    for (const FloorPiece& piece : pieces) {
        out << "piece " << KindName(piece.kind);
        WriteBox(out, piece.box);
        // Written for every kind, so that all piece lines have the same fields.
        WriteColor(out, piece.fill);
        out << '\n';
        for (const FloorLayer& layer : piece.layers) {
            if (layer.picture.empty()) {
                out << "text " << layer.textPixelSize << ' ' << layer.text.fontSize << ' '
                    << static_cast<int>(layer.text.align) << ' ' << static_cast<int>(layer.text.weight);
            } else {
                out << "picture " << layer.picture;
            }
            WriteBox(out, layer.box);
            WriteColor(out, layer.color);
            // The value comes last because it may hold spaces and is read to the end of the line.
            if (layer.picture.empty()) out << ' ' << layer.text.value;
            out << '\n';
        }
    }
}

std::optional<FloorLayout> FloorLayout::Read(std::istream& in) {
    FloorLayout layout;
    std::string word;
    if (!(in >> word >> layout.width >> layout.height) || word != "floor") return std::nullopt;
    // Drops the rest of the header line, so the loop starts on the line after it.
    std::getline(in, word);
    for (std::string text; std::getline(in, text);) {
        std::istringstream line(text);
        if (!(line >> word)) continue;
        if (word == "piece") {
            FloorPiece piece;
            std::string kind;
            if (!(line >> kind) || !KindNamed(kind) || !ReadBox(line, piece.box) ||
                !ReadColor(line, piece.fill))
                return std::nullopt;
            piece.kind = *KindNamed(kind);
            layout.pieces.push_back(std::move(piece));
            continue;
        }
        FloorLayer layer;
        // A layer belongs to the latest piece line, so one that comes before any piece makes the
        // whole layout unreadable.
        if (layout.pieces.empty() || !ReadLayer(word, line, layer)) return std::nullopt;
        layout.pieces.back().layers.push_back(std::move(layer));
    }
    return layout;
}

}  // namespace velmora
