// velmora_floor LAYOUT [FRAMES]: the plainest SDL program that shows what the game shows once a
// game is dealt (see FloorTable), laid out as velmora_floor_layout wrote it for a screen size. It
// opens a resizable high-density window of that size with an accelerated renderer (the software
// one where there is none, or the one SDL_RENDER_DRIVER names: bench/report.sh names the one the
// game draws with on this machine), draws the dealt table and presents it FRAMES times (once by
// default), and exits. The game's start-up time, peak memory and processor time a frame in a
// live window are measured against it.
#include <SDL.h>

#include <cstdio>
#include <fstream>

#include "FloorTable.h"

int main(int argc, char** argv) {
    int frames = 1;
    std::ifstream file(argc > 1 ? argv[1] : "");
    const std::optional<velmora::FloorLayout> layout = velmora::FloorLayout::Read(file);
    if (!layout || (argc > 2 && (std::sscanf(argv[2], "%d", &frames) != 1 || frames < 0))) {
        std::fprintf(stderr, "usage: velmora_floor LAYOUT [FRAMES] (LAYOUT from velmora_floor_layout WxH)\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout->width,
                         layout->height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    int status = 0;
    {
        const velmora::FloorTable table(renderer, *layout);
        if (table.Ready()) {
            for (int frame = 0; frame < frames; ++frame) {
                table.Draw();
                SDL_RenderPresent(renderer);
            }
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
