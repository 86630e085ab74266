#pragma once

#include <SDL.h>

#include "platform/Image.h"

namespace velmora {

/// An SDL software renderer drawing into memory: the desktop drawing path without a window.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height)
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          _renderer(_surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr) {}
    ~SoftwareCanvas() {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }

private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};

}  // namespace velmora
