#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Image.h"
#include "platform/Text.h"

namespace velmora {

/// The floor every drawing figure of the game is measured against: the dealt table as the
/// player sees it, drawn as plainly as SDL allows, straight into the window. Per frame:
///  - the background, one opaque full-screen copy without blending (so no clear under it);
///  - 16 place markers copied from one texture that holds the three kinds side by side;
///  - 52 cards, one blended copy each of a texture that already holds shadow, base and face;
///  - four labels (score, moves, time, and the verdict on the deal under the score);
///  - the bar: one translucent rectangle and nine icons, each a texture with its caption.
/// The pictures come from the game's own art code at the same pixel sizes; the layout is the
/// portrait table's, in canvas units of screen height / 1280. Pictures that become one texture
/// are composed in memory before upload.
class FloorTable {
public:
    /// Rasterises and uploads every picture; Ready() says whether all of them made it.
    FloorTable(SDL_Renderer* renderer, int width, int height);
    ~FloorTable();
    FloorTable(const FloorTable&) = delete;
    FloorTable& operator=(const FloorTable&) = delete;

    bool Ready() const { return _ready; }
    /// One frame into the renderer's current target (not presented).
    void Draw() const;
    /// How many copies and fills one frame makes.
    int Operations() const;

private:
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;  ///< w == 0: the whole texture
        SDL_Rect place;
    };

    float Units(float canvas) const { return canvas * _unit; }
    SDL_Rect Box(float x, float y, float w, float h) const;
    Image Render(const char* picture, int w, int h);
    Image Text(const char* value, float fontSize, int w, int h, int align, FontWeight weight, Color color);
    SDL_Texture* Upload(const Image& image);
    void AddBackground();
    void AddPlaces();
    void AddCards();
    void AddLabels();
    void AddBar();

    SDL_Renderer* _renderer;
    int _width;
    int _height;
    float _unit;
    bool _ready = true;
    std::vector<SDL_Texture*> _textures;
    std::vector<Copy> _copies;  ///< in drawing order; the bar's rectangle goes before its icons
    std::size_t _barAt = 0;
    SDL_Rect _bar{};
};

}  // namespace velmora
