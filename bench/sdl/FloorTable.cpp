/*
 * Bakes a fixed picture of a dealt card table into textures once, then replays it as a flat list
 * of SDL copies. The constructor does all the rasterising: each step composes its layers in
 * memory, uploads the result and appends a copy whose place is already in pixels. Append order is
 * paint order, so the steps must run from back to front. A picture, text or texture that fails
 * clears a shared ready flag, which callers check before drawing. Drawing then walks the list and
 * rasterises nothing.
 */
#include "FloorTable.h"

#include <string>

#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "platform/Image.h"
#include "platform/backend/LayerBaker.h"

namespace velmora {

namespace {

constexpr float CANVAS_HEIGHT = 1280;
constexpr float CARD_W = 80;
constexpr float CARD_H = 112;
constexpr float SHADOW_OUT = 6;  ///< the shadow reaches this far past the card on every side
constexpr float COLUMN_TOP = 205;
constexpr float COLUMN_STEP = 35;
constexpr float TOP_ROW = 65;
// The bar ends exactly at the canvas foot: 1191 + 89 = 1280.
constexpr float BAR_TOP = 1191;
constexpr float BAR_HEIGHT = 89;
constexpr float ICON = 44;
constexpr float ICON_TOP = 1203.5f;
constexpr float CAPTION_GAP = 3;  ///< between the icon's foot and its caption
constexpr float CAPTION_HEIGHT = 22;
constexpr float BUTTON_WIDTH = 80;  ///< the bar's nine buttons share the width
const Color INK{0.97f, 0.96f, 0.90f, 1.0f};

}  // namespace

FloorTable::FloorTable(SDL_Renderer* renderer, int width, int height)
    : _renderer(renderer), _width(width), _height(height), _unit(static_cast<float>(height) / CANVAS_HEIGHT) {
    AddBackground();
    AddPlaces();
    AddCards();
    AddLabels();
    AddBar();
}

// SDL frees a renderer's textures along with it, so this object must be destroyed before the
// renderer it was given.
FloorTable::~FloorTable() {
    for (SDL_Texture* texture : _textures) SDL_DestroyTexture(texture);
}

// Position and size are each cut to whole pixels on their own, so boxes of equal canvas size get
// equal pixel sizes wherever they stand.
SDL_Rect FloorTable::Box(float x, float y, float w, float h) const {
    return SDL_Rect{static_cast<int>(Units(x)), static_cast<int>(Units(y)), static_cast<int>(Units(w)),
                    static_cast<int>(Units(h))};
}

// A failure is only recorded in _ready; the image is returned regardless and the caller carries
// on.
Image FloorTable::Render(const char* picture, int w, int h) {
    Image image;
    if (!PictureArt::Render(picture, w, h, image)) _ready = false;
    return image;
}

Image FloorTable::Text(const char* value, float fontSize, int w, int h, int align, FontWeight weight,
                       Color color) {
    const TextData text{.value = value,
                        .fontSize = fontSize,
                        .color = color,
                        .align = static_cast<TextAlign>(align),
                        .weight = weight};
    Image image = FontRasterizer::Shared().RenderTextBox(text, w, h, Units(fontSize));
    if (image.Empty()) _ready = false;
    return image;
}

SDL_Texture* FloorTable::Upload(const Image& image) {
    if (image.Empty()) {
        _ready = false;
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) {
        _ready = false;
        return nullptr;
    }
    // Listed before anything else is done with it, so the destructor frees it even if no copy ends
    // up using it.
    _textures.push_back(texture);
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void FloorTable::AddBackground() {
    SDL_Texture* background = Upload(Render("background/0", _width, _height));
    if (!background) return;
    // Nothing lies beneath the background, so its pixels can overwrite the target, replacing the
    // blending that Upload set.
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    _copies.push_back({background, {}, {0, 0, _width, _height}});
}

void FloorTable::AddPlaces() {
    const SDL_Rect card = Box(0, 0, CARD_W, CARD_H);
    const char* kinds[] = {"place/foundation", "place/free", "place/column"};
    // The three markers sit side by side in one texture, and each copy picks its own by a source
    // offset of kind * card.w. Source and place have the same size, so nothing is scaled.
    Image atlas(card.w * 3, card.h);
    for (int kind = 0; kind < 3; ++kind)
        LayerBaker::Over(atlas, Render(kinds[kind], card.w, card.h), kind * card.w, 0);
    SDL_Texture* markers = Upload(atlas);
    if (!markers) return;
    const auto place = [&](int kind, float x, float y) {
        const SDL_Rect at = Box(x, y, CARD_W, CARD_H);
        _copies.push_back({markers, {kind * card.w, 0, card.w, card.h}, {at.x, at.y, card.w, card.h}});
    };
    for (int i = 0; i < 4; ++i) place(0, 5 + 88.0f * i, TOP_ROW);
    for (int i = 0; i < 4; ++i) place(1, 371 + 88.0f * i, TOP_ROW);
    for (int i = 0; i < 8; ++i) place(2, 5 + 90.0f * i, COLUMN_TOP);
}

void FloorTable::AddCards() {
    const SDL_Rect card = Box(0, 0, CARD_W, CARD_H);
    const int out = static_cast<int>(Units(SHADOW_OUT));
    const int w = card.w + 2 * out;
    const int h = card.h + 2 * out;
    // Shadow and base are the same for all cards, so they are composed once and copied under each
    // face. A card then costs one copy instead of three.
    Image layers(w, h);
    LayerBaker::Over(layers, Render("card/shadow", w, h), 0, 0);
    LayerBaker::Over(layers, Render("card/base", card.w, card.h), out, out);
    for (int index = 0; index < 52; ++index) {
        Image baked = layers;
        LayerBaker::Over(baked, Render(("face/0/" + std::to_string(index)).c_str(), card.w, card.h), out,
                         out);
        SDL_Texture* texture = Upload(baked);
        if (!texture) return;
        // Dealt row by row, so a lower card is appended later and covers the one above it. Index
        // 51 lands in column 3, row 6, at y 205 + 35 * 6 = 415; columns 0 to 3 hold seven cards,
        // the others six.
        const int column = index % 8;
        const int row = index / 8;
        const SDL_Rect at = Box(5 + 90.0f * column, COLUMN_TOP + COLUMN_STEP * row, CARD_W, CARD_H);
        // Shifted back by the shadow margin, so that the card itself, not its shadow, starts at
        // the box's corner.
        _copies.push_back({texture, {}, {at.x - out, at.y - out, w, h}});
    }
}

void FloorTable::AddLabels() {
    const char* values[] = {"Score: 0", "Moves: 0", "Time: 00:00"};
    const float xs[] = {18, 245, 472};
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect at = Box(xs[i], 8, 230, 48);
        // The loop index doubles as the alignment value, giving each of the three labels a
        // different one.
        if (SDL_Texture* label = Upload(Text(values[i], 30, at.w, at.h, i, FontWeight::Bold, INK)))
            _copies.push_back({label, {}, at});
    }
    // The quiet verdict under the score, in ink at 70 %.
    const SDL_Rect at = Box(18, 50, 230, 24);
    const Color quiet{INK.r, INK.g, INK.b, 0.7f};
    if (SDL_Texture* label = Upload(Text("Winnable", 19, at.w, at.h, 0, FontWeight::Regular, quiet)))
        _copies.push_back({label, {}, at});
}

void FloorTable::AddBar() {
    const SDL_Rect bar = Box(0, BAR_TOP, 0, BAR_HEIGHT);
    _bar = {0, bar.y, _width, bar.h};
    // Index of the first button's copy, taken before any is appended: Draw fills the bar just
    // before it, over the table and under the buttons.
    _barAt = _copies.size();
    struct Button {
        const char* icon;
        const char* under;  ///< a second picture drawn first, or null
        const char* caption;
    };
    const Button buttons[] = {{"icon/new", nullptr, "New game"},
                              {"icon/undo", nullptr, "Undo"},
                              {"icon/hint", nullptr, "Hint"},
                              {"icon/settings", nullptr, "Settings"},
                              {"icon/stats", nullptr, "Stats"},
                              {"icon/help", nullptr, "Help"},
                              {"icon/more", nullptr, "More"},
                              {"ui/star", nullptr, "Rate"},
                              {"icon/sound", "icon/sound_waves", "Sound"}};
    const int icon = static_cast<int>(Units(ICON));
    const int captionHeight = static_cast<int>(Units(CAPTION_HEIGHT));
    float x = 0;
    for (const Button& button : buttons) {
        const SDL_Rect box = Box(x, ICON_TOP, BUTTON_WIDTH, ICON + CAPTION_GAP + CAPTION_HEIGHT);
        x += BUTTON_WIDTH;
        Image baked(box.w, box.h);
        if (button.under) LayerBaker::Over(baked, Render(button.under, icon, icon), (box.w - icon) / 2, 0);
        LayerBaker::Over(baked, Render(button.icon, icon, icon), (box.w - icon) / 2, 0);
        LayerBaker::Over(baked, Text(button.caption, 17, box.w, captionHeight, 1, FontWeight::Regular, INK),
                         0, box.h - captionHeight);
        if (SDL_Texture* texture = Upload(baked)) _copies.push_back({texture, {}, box});
    }
}

void FloorTable::Draw() const {
    for (std::size_t i = 0; i < _copies.size(); ++i) {
        if (i == _barAt) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, 5, 13, 10, 140);
            SDL_RenderFillRect(_renderer, &_bar);
        }
        const Copy& copy = _copies[i];
        // An empty source rectangle, as most copies have, means the whole texture; only the place
        // markers name a part.
        SDL_RenderCopy(_renderer, copy.texture, copy.source.w > 0 ? &copy.source : nullptr, &copy.place);
    }
}

int FloorTable::Operations() const {
    // The extra one is the bar's fill. A complete table has 1 + 16 + 52 + 4 + 9 = 82 copies, so 83
    // operations.
    return static_cast<int>(_copies.size()) + 1;
}

}  // namespace velmora
