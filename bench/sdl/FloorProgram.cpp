// velmora_floor [WxH]: the plainest SDL program that shows what the game shows once a game is
// dealt (see FloorTable): it opens a resizable high-density window with an accelerated renderer
// (the software one where there is none), draws the dealt table once, presents it and exits.
// The game's start-up time and peak memory are measured against it.
#include <SDL.h>

#include <cstdio>

#include "FloorTable.h"

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    int status = 0;
    {
        const velmora::FloorTable table(renderer, width, height);
        if (table.Ready()) {
            table.Draw();
            SDL_RenderPresent(renderer);
        } else {
            status = 1;
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
