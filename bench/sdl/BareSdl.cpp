// velmora_bare_sdl [WxH]: the least an SDL program does to show the game's first frame: a resizable
// high-density window, an accelerated renderer with target textures, and the splash's pictures
// (the table background, the logo and the title, made by the same art code at the same pixel
// sizes) drawn into one target and presented; then it exits. Start-up time and peak memory of the
// game are measured against it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "platform/Image.h"

namespace {

SDL_Texture* Upload(SDL_Renderer* renderer, const velmora::Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void Draw(SDL_Renderer* renderer, const velmora::Image& image, int x, int y) {
    SDL_Texture* texture = Upload(renderer, image);
    const SDL_Rect rect{x, y, image.width, image.height};
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_DestroyTexture(texture);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_SetRenderTarget(renderer, target);

    // The splash as the game lays it out: canvas units of screen height / 1280 pixels.
    const float unit = static_cast<float>(height) / 1280.0f;
    velmora::Image background;
    velmora::PictureArt::Render("background/0", width, height, background);
    Draw(renderer, background, 0, 0);
    const int logoWidth = static_cast<int>(420 * unit);
    const int logoHeight = static_cast<int>(300 * unit);
    velmora::Image logo;
    velmora::PictureArt::Render("ui/logo", logoWidth, logoHeight, logo);
    Draw(renderer, logo, (width - logoWidth) / 2, static_cast<int>(height / 2.0f - (90 + 150) * unit));
    velmora::TextData title{.value = "Velmora FreeCell",
                            .fontSize = 56,
                            .color = velmora::Color::White(),
                            .align = velmora::TextAlign::Center,
                            .weight = velmora::FontWeight::Bold};
    const velmora::Image text = velmora::FontRasterizer::Shared().RenderTextBox(
        title, static_cast<int>(640 * unit), static_cast<int>(80 * unit), 56 * unit);
    Draw(renderer, text, (width - text.width) / 2, static_cast<int>(height / 2.0f + (130 - 40) * unit));

    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
