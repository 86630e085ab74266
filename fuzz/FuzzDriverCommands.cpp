// Any lines as driver commands, on a freshly booted game: every line gets one answer of valid
// JSON, nothing crashes, and no card is ever in two piles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/driver/Driver.h"
#include "app/driver/HeadlessGame.h"
#include "app/driver/LaunchOptions.h"
#include "cards/DeckManager.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"

namespace {

using velmora::fuzz::Require;

constexpr int FPS = 60;
// Commands that step time are cut to a few seconds of game time each, so one input cannot run
// for minutes; the language itself allows far more.
constexpr double MAX_SECONDS = 10;
constexpr long MAX_FRAMES = 600;
constexpr long MAX_DRAG_STEPS = 60;
constexpr std::size_t MAX_LINES = 64;

bool WithinTimeBudget(const std::vector<std::string>& words) {
    if (words.empty()) return true;
    const auto numberAt = [&](std::size_t i) { return i < words.size() ? std::atof(words[i].c_str()) : 0.0; };
    if (words[0] == "run") return numberAt(1) <= MAX_SECONDS;
    if (words[0] == "frames" || words[0] == "back") return numberAt(1) <= MAX_FRAMES;
    if (words[0] == "drag") return numberAt(3) <= MAX_DRAG_STEPS;
    return true;
}

bool NoCardInTwoPiles(const velmora::DeckManager& deck) {
    std::vector<int> seen(64, 0);
    const auto count = [&](const std::vector<int>& pile) {
        for (int index : pile) {
            if (index >= 0 && index < 64 && ++seen[static_cast<std::size_t>(index)] > 1) return false;
        }
        return true;
    };
    bool ok = count(deck.dealerDeckArray);
    for (const auto& column : deck.tableauDeckArray) ok = ok && count(column);
    for (const auto& foundation : deck.objectiveDeckArray) ok = ok && count(foundation);
    for (int cell : deck.freeDeckArray) ok = ok && count({cell});
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::LaunchOptions options;
    options.fps = FPS;
    velmora::HeadlessGame game(options);
    velmora::Driver& driver = game.GetDriver();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (std::size_t lines = 0; start <= input.size() && lines < MAX_LINES && !driver.QuitRequested();
         ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (!WithinTimeBudget(velmora::Driver::Words(line))) continue;
        if (const auto answer = driver.Execute(line)) {
            Require(!nlohmann::json::parse(*answer, nullptr, false).is_discarded(), "every answer is JSON");
        }
        if (const auto* master = velmora::MasterScript::Instance(); master && master->_deckManager)
            Require(NoCardInTwoPiles(*master->_deckManager), "no card is in two piles");
    }
    game.GetEngine().Quit();
    return 0;
}
