// velmora_won_games N [velmora-headless options]: plays N whole won games through the driver
// (WholeWonGames) and prints the lines it ran, a script the desktop program replays with
// `--script` from a fresh store to play the same games in the window. Give it the window's
// launch: `--platform desktop --services local`.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "WholeWonGames.h"
#include "app/driver/HeadlessGame.h"
#include "app/driver/LaunchOptions.h"

int main(int argc, char** argv) {
    using namespace velmora;
    int count = 0;
    LaunchOptions options;
    std::string error;
    if (argc < 2 || std::sscanf(argv[1], "%d", &count) != 1 || count < 1 ||
        !LaunchOptions::Parse(std::vector<std::string>(argv + 2, argv + argc), LaunchProgram::Headless,
                              options, error)) {
        std::cerr << "usage: velmora_won_games N [velmora-headless options] " << error << '\n';
        return 2;
    }
    HeadlessGame game(options);
    WholeWonGames games(game.GetDriver(), &std::cout);
    for (int played = 1; played <= count; ++played) {
        if (!games.PlayOne(error)) {
            std::cerr << "game " << played << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}
