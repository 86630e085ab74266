// Any bytes as the kept game in the store. Read on its own, whatever the reader accepts is a
// table of 52 cards, each in one pile, with counts a game can have, and it writes out as it was
// read. An input that begins with 'R' is given to a booted game as its kept game instead, and
// Undo is pressed until the history is empty: at every step the table holds each of the 52
// cards once, no count is negative, and a history taken back ends at the deal's table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/driver/Driver.h"
#include "app/driver/HeadlessGame.h"
#include "app/driver/LaunchOptions.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/KeptGame.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"

namespace {

using velmora::KeptGame;
using velmora::fuzz::Require;

constexpr int CARDS = 52;
constexpr char REPLAY_MODE = 'R';
// Enough presses for any history a short input can hold, and few enough to stay quick.
constexpr int MAX_UNDO_PRESSES = 400;

/// Each card index 0..51 exactly once over `piles` and the free cells.
bool EachCardOnce(const std::vector<std::vector<int>>& columns, const std::vector<int>& freeCells,
                  const std::vector<std::vector<int>>& foundations) {
    std::vector<int> seen(CARDS, 0);
    const auto count = [&seen](int cardIndex) {
        return cardIndex >= 0 && cardIndex < CARDS && ++seen[static_cast<std::size_t>(cardIndex)] == 1;
    };
    for (const auto* piles : {&columns, &foundations})
        for (const auto& pile : *piles)
            for (int cardIndex : pile)
                if (!count(cardIndex)) return false;
    for (int cardIndex : freeCells)
        if (cardIndex != -1 && !count(cardIndex)) return false;
    for (int n : seen)
        if (n != 1) return false;
    return true;
}

void CheckRead(std::string_view text) {
    KeptGame game;
    std::string problem;
    const KeptGame::Reading reading = KeptGame::Read(text, game, problem);
    if (reading == KeptGame::Reading::dealing) {
        Require(
            game.deal.kind != velmora::DealKind::classic || velmora::ClassicDeal::IsNumber(game.deal.seed),
            "a deal under way names a classic deal that exists");
        return;
    }
    Require((reading == KeptGame::Reading::game) == problem.empty(), "a refused kept game says why");
    if (reading != KeptGame::Reading::game) return;
    Require(game.order.size() == CARDS && game.columns.size() == 8 && game.freeCells.size() == 4 &&
                game.foundations.size() == 4,
            "an accepted table has its piles");
    Require(EachCardOnce(game.columns, game.freeCells, game.foundations),
            "an accepted table holds each card once");
    std::size_t home = 0;
    for (const auto& foundation : game.foundations) home += foundation.size();
    Require(home < CARDS, "a won table is never played");
    Require(game.score >= 0 && game.moves >= 0 && game.time >= 0, "no count is negative");
    Require(game.score <= static_cast<int>(home) * velmora::GameScript::POINTS_PER_CARD_HOME,
            "the score is what its cards home earned");
    Require(static_cast<std::size_t>(game.moves) >= game.undo.size(), "every move in the history is counted");
    KeptGame again;
    Require(KeptGame::Read(game.ToJson(), again, problem) == KeptGame::Reading::game &&
                again.ToJson() == game.ToJson(),
            "an accepted game writes out as it was read");
}

void CheckTable(const velmora::DeckManager& deck, const velmora::GameScript& game) {
    Require(deck.cardsList.size() == CARDS || game.DealInProgress(),
            "a table out of its deal holds 52 cards");
    if (deck.cardsList.size() == CARDS && !game.DealInProgress())
        Require(EachCardOnce(deck.tableauDeckArray, deck.freeDeckArray, deck.objectiveDeckArray),
                "the table holds each card once");
    Require(game.totalScore >= 0 && game.totalMoves >= 0 && game.totalTime >= 0, "no count is negative");
}

void ReplayOnTheTable(std::string_view text) {
    velmora::LaunchOptions options;
    velmora::HeadlessGame headless(options);
    velmora::Driver& driver = headless.GetDriver();
    headless.GetEngine().Store().SetString(velmora::PreferenceKeys::GAME_IN_PROGRESS, text);
    driver.Execute("run 3.6");  // the splash, then the first table brings the kept game back
    const velmora::GameScript* game = velmora::GameScript::Instance();
    const velmora::DeckManager& deck = velmora::MasterScript::Instance()->Deck();
    Require(game != nullptr, "the game is on the table");
    if (game->DealInProgress()) driver.Execute("run 2");
    CheckTable(deck, *game);
    const bool restored = !game->undoData.empty();
    for (int press = 0; press < MAX_UNDO_PRESSES && !game->undoData.empty(); ++press) {
        driver.Execute("press UndoButton");
        driver.Execute("run 0.12");  // an undo is taken back 0.1 s after its press
        CheckTable(deck, *game);
    }
    if (restored && game->undoData.empty()) {
        bool dealt = true;
        for (int cell : deck.freeDeckArray) dealt = dealt && cell == -1;
        for (const auto& foundation : deck.objectiveDeckArray) dealt = dealt && foundation.empty();
        Require(dealt, "a history taken back ends at the deal's table");
    }
    headless.GetEngine().Quit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && input.front() == REPLAY_MODE) {
        ReplayOnTheTable(input.substr(1));
    } else {
        CheckRead(input);
    }
    return 0;
}
