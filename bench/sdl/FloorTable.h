#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "FloorLayout.h"
#include "platform/Image.h"

namespace velmora {

/// The floor every drawing figure of the game is measured against: the dealt table as the
/// player sees it, laid out as the game lays it out (FloorLayout), drawn as plainly as SDL
/// allows, straight into the window. Per frame:
///  - the background, one opaque full-screen copy without blending (so no clear under it);
///  - the 16 place markers, copies of one texture for each kind;
///  - 52 cards, one blended copy each of a texture that already holds shadow, base and face;
///  - the labels (score, moves, time, and the verdict on the deal under the score);
///  - the bar: one translucent rectangle and an icon with its caption for each button.
/// The pictures come from the game's own art code at the same pixel sizes, steady tints baked
/// in; what becomes one texture is composed in memory before upload.
class FloorTable {
public:
    /// Rasterises and uploads every picture; Ready() says whether all of them made it.
    FloorTable(SDL_Renderer* renderer, const FloorLayout& layout);
    ~FloorTable();
    FloorTable(const FloorTable&) = delete;
    FloorTable& operator=(const FloorTable&) = delete;

    bool Ready() const { return _ready; }
    /// One frame into the renderer's current target (not presented).
    void Draw() const;
    /// How many copies and fills one frame makes.
    int Operations() const { return static_cast<int>(_copies.size()); }

private:
    struct Copy {
        SDL_Texture* texture;  ///< null: a fill of `fill`
        SDL_Rect place;
        SDL_Color fill;
    };

    SDL_Texture* TextureFor(const FloorPiece& piece);
    Image Compose(const FloorPiece& piece);
    Image Paint(const FloorLayer& layer);
    SDL_Texture* Upload(const Image& image, FloorPiece::Kind kind);

    SDL_Renderer* _renderer;
    bool _ready = true;
    std::map<std::string, SDL_Texture*> _textures;  ///< one a picture, shared by pieces alike
    std::vector<Copy> _copies;                      ///< in drawing order
};

}  // namespace velmora
