/*
 * Turns a floor layout into textures once, then repaints them with plain copies and fills. The
 * constructor walks the pieces in order: Compose paints the layers in memory, Upload makes the
 * texture, and a copy list records where it goes. Draw only replays that list, so its order is the
 * paint order. Paint and Upload clear a shared ready flag on failure.
 */
#include "FloorTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "platform/backend/LayerBaker.h"

namespace velmora {

namespace {

// Clamps before rounding, so a value outside 0 to 1 cannot wrap: 0.5 gives 127.5, stored as 128,
// and 1.2 gives 255.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

/// The steady tint multiplied into the picture's pixels, as the game bakes it.
void Multiply(Image& image, const Color& tint) {
    const float factors[] = {tint.r, tint.g, tint.b, tint.a};
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = Channel(static_cast<float>(image.rgba[i]) / 255 * factors[i % 4]);
}

/// Pieces that paint the same pixels share a texture (the place markers of one kind).
std::string KeyOf(const FloorPiece& piece, std::size_t index) {
    // Texts and composed pieces are keyed by their own index, so they are never shared; without a
    // '|' it cannot equal a picture's key.
    if (piece.layers.size() != 1 || piece.layers.front().picture.empty()) return std::to_string(index);
    const FloorLayer& layer = piece.layers.front();
    return layer.picture + '|' + std::to_string(layer.box.width) + 'x' + std::to_string(layer.box.height);
}

}  // namespace

FloorTable::FloorTable(SDL_Renderer* renderer, const FloorLayout& layout) : _renderer(renderer) {
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const FloorPiece& piece = layout.pieces[i];
        const SDL_Rect place{piece.box.x, piece.box.y, piece.box.width, piece.box.height};
        if (piece.kind == FloorPiece::Kind::fill) {
            _copies.push_back({nullptr,
                               place,
                               {Channel(piece.fill.r), Channel(piece.fill.g), Channel(piece.fill.b),
                                Channel(piece.fill.a)}});
            continue;
        }
        const auto [kept, fresh] = _textures.try_emplace(KeyOf(piece, i), nullptr);
        if (fresh) kept->second = Upload(Compose(piece), piece.kind);
        // A failed upload stays in the map as null and is not retried for the same key. It gets no
        // copy, since a null texture there means a fill.
        if (kept->second) _copies.push_back({kept->second, place, {}});
    }
}

FloorTable::~FloorTable() {
    // The copies only borrow these pointers, so a shared texture is destroyed once. The renderer
    // must still exist here.
    for (const auto& [key, texture] : _textures)
        if (texture) SDL_DestroyTexture(texture);
}

Image FloorTable::Paint(const FloorLayer& layer) {
    Image image;
    if (layer.picture.empty()) {
        image = FontRasterizer::Shared().RenderTextBox(layer.text, layer.box.width, layer.box.height,
                                                       layer.textPixelSize);
    } else if (PictureArt::Render(layer.picture, layer.box.width, layer.box.height, image) &&
               !(layer.color == Color::White())) {
        Multiply(image, layer.color);
    }
    // Checked for each layer, because a composed image is not empty even when one of its layers
    // is, and Upload would not notice.
    if (image.Empty()) _ready = false;
    return image;
}

Image FloorTable::Compose(const FloorPiece& piece) {
    if (piece.layers.size() == 1) return Paint(piece.layers.front());
    Image composed(piece.box.width, piece.box.height);
    for (const FloorLayer& layer : piece.layers)
        LayerBaker::Over(composed, Paint(layer), layer.box.x, layer.box.y);
    return composed;
}

SDL_Texture* FloorTable::Upload(const Image& image, FloorPiece::Kind kind) {
    SDL_Texture* texture = image.Empty()
                               ? nullptr
                               : SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                                   SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        _ready = false;
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture,
                            kind == FloorPiece::Kind::opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

void FloorTable::Draw() const {
    // Governs the fills only; a texture copy follows the mode set in Upload. Without blending, a
    // translucent fill would overwrite what lies under it.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (const Copy& copy : _copies) {
        if (copy.texture) {
            SDL_RenderCopy(_renderer, copy.texture, nullptr, &copy.place);
        } else {
            SDL_SetRenderDrawColor(_renderer, copy.fill.r, copy.fill.g, copy.fill.b, copy.fill.a);
            SDL_RenderFillRect(_renderer, &copy.place);
        }
    }
}

}  // namespace velmora
