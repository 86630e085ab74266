// velmora-headless: the whole game without a screen. Commands come on standard input, one per
// line; every answer is one line of JSON on standard output.
#include <iostream>
#include <string>
#include <vector>

#include "app/driver/HeadlessGame.h"
#include "app/driver/LaunchOptions.h"

int main(int argc, char** argv) {
    using namespace velmora;
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), LaunchProgram::Headless,
                              options, error)) {
        std::cerr << "velmora-headless: " << error << "\n"
                  << "usage: velmora-headless [--store FILE] [--screen WxH] [--device ORIENTATION]\n"
                     "                        [--platform android|desktop] [--now \"YYYY-MM-DD HH:MM:SS\"] "
                     "[--fps N]\n"
                     "                        [--services scripted|local] [--deal N] [--insets T,R,B,L]\n";
        return 2;
    }
    HeadlessGame game(options);
    Driver& driver = game.GetDriver();
    std::string line;
    while (!driver.QuitRequested() && std::getline(std::cin, line)) {
        if (const auto answer = driver.Execute(line)) std::cout << *answer << '\n' << std::flush;
    }
    game.GetEngine().Quit();
    return 0;
}
