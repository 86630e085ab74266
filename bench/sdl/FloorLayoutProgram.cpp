// velmora_floor_layout WxH: the game's dealt table at that screen size (the phone held as the
// shape says), written as the floor's layout for velmora_floor. Only this program boots the
// game, so the floor program itself stays free of it.
#include <cstdio>
#include <iostream>

#include "FloorLayout.h"
#include "app/driver/Driver.h"
#include "flow/GameScript.h"
#include "platform/Engine.h"
#include "scene/TableScene.h"

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: velmora_floor_layout WxH\n");
        return 2;
    }
    velmora::Engine engine(velmora::EngineConfig{.screen = {.width = width, .height = height}});
    velmora::TableScene::Load(engine);
    velmora::Driver driver(engine, 60);
    if (width > height) driver.Execute("device landscape-left");
    driver.Execute("run 6");  // the splash and the deal
    if (!velmora::GameScript::Instance() ||
        velmora::GameScript::Instance()->gameState != velmora::GameState::playing) {
        std::fprintf(stderr, "the table was not dealt\n");
        return 1;
    }
    velmora::FloorLayout::FromDrawList(engine.BuildDrawList(), engine.Pictures(), width, height)
        .Write(std::cout);
    return 0;
}
