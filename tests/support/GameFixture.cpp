/*
 * Runs the whole game headless for a test and reads it back. Boot builds the game, StartPlaying
 * runs frames until the first deal is over, and only then can Arrange rewrite the piles, since it
 * works on cards that already exist. Time and touches go through the driver, while the readers
 * look straight into the deck and the engine. The scripts are reached through static instances, so
 * references to them must not be kept across a Boot.
 */
#include "support/GameFixture.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"

namespace velmora {

void GameFixture::TearDown() {
    // The engine is told to quit while the game still exists; Boot drops the old game without this
    // call.
    if (_game) _game->GetEngine().Quit();
    _game.reset();
}

void GameFixture::Boot(EngineConfig config, int deal) {
    // The old game goes before the new one is built. Assigning the new pointer alone would keep
    // both alive during construction, and the scripts are found through static instances.
    _game.reset();
    LaunchOptions options;
    options.engine = std::move(config);
    options.fps = FPS;
    options.services = Services();
    options.deal = deal;
    _game = std::make_unique<HeadlessGame>(options);
}

void GameFixture::Step(double seconds) {
    // Half a frame is added before the cut to a whole number, so the time rounds to the nearest
    // frame: 0.4 s gives 24 frames, and 0.005 s gives none.
    Frames(static_cast<long>(seconds * FPS + 0.5));
}

void GameFixture::Frames(long count) {
    driver().RunFrames(count);
}

void GameFixture::StartPlaying() {
    Step(3.5);
    FinishDeal();
    ASSERT_EQ(game().gameState, GameState::playing);
}

void GameFixture::FinishDeal() {
    // The deal takes about two seconds; a bound keeps a broken deal from hanging the test.
    for (int frame = 0; frame < 20 * FPS; ++frame) {
        Frames(1);
        // The instance is checked first because the script may not exist yet, and the count of 52
        // keeps a quiet moment with cards still missing from passing for the end of the deal.
        if (GameScript::Instance() && !game().DealInProgress() && deck().cardsList.size() == 52) break;
    }
    ASSERT_FALSE(game().DealInProgress()) << "the deal did not end";
    Step(0.4);  // the last cards settle
}

std::string GameFixture::Do(std::string_view command) {
    const auto answer = driver().Execute(command);
    EXPECT_TRUE(answer.has_value()) << command;
    if (!answer) return {};
    EXPECT_EQ(answer->find("\"error\""), std::string::npos) << command << " -> " << *answer;
    return *answer;
}

GameScript& GameFixture::game() {
    return *GameScript::Instance();
}

MasterScript& GameFixture::master() {
    return *MasterScript::Instance();
}

DeckManager& GameFixture::deck() {
    return master().Deck();
}

// Suits follow one another in blocks of 13: AS is 1 * 13 + 0 = 13 and 10H is 3 * 13 + 9 = 48. The
// last character is the suit, which leaves one or two for the rank. An unknown suit throws, and so
// does a rank that is no number.
int GameFixture::FaceIndex(std::string_view face) {
    static const std::map<char, int> SUITS{{'C', 0}, {'S', 1}, {'D', 2}, {'H', 3}};
    const std::string_view rank = face.substr(0, face.size() - 1);
    int value = 0;
    if (rank == "A")
        value = 1;
    else if (rank == "J")
        value = 11;
    else if (rank == "Q")
        value = 12;
    else if (rank == "K")
        value = 13;
    else
        value = std::stoi(std::string(rank));
    return SUITS.at(face.back()) * 13 + value - 1;
}

Card& GameFixture::CardOf(std::string_view face) {
    const int index = FaceIndex(face);
    for (Card* card : deck().cardsList) {
        // imageSeq is the face, while sequence is the card's place in cardsList, which is what the
        // piles hold.
        if (card->imageSeq == index) return *card;
    }
    ADD_FAILURE() << "no card " << face;
    return *deck().cardsList.front();
}

void GameFixture::Arrange(const TableSetup& setup) {
    DeckManager& table = deck();
    for (auto& column : table.tableauDeckArray) column.clear();
    for (auto& foundation : table.objectiveDeckArray) foundation.clear();
    for (int& cell : table.freeDeckArray) cell = -1;
    table.dealerDeckArray.clear();
    std::vector<bool> placed(52, false);
    // Keeps the pile, the card's location code and the drawing order in step. The card becomes the
    // last sibling and so is drawn over those laid before, which is why a column is laid from its
    // deepest card to the exposed one.
    const auto put = [&](Card& card, std::vector<int>& pile, int code) {
        pile.push_back(card.sequence);
        card.ownerDeckIndex = code;
        card.frontVisible = true;
        card.GameObject().SetAsLastSibling();
        placed[static_cast<std::size_t>(card.sequence)] = true;
    };
    for (std::size_t c = 0; c < setup.columns.size(); ++c) {
        for (const auto& face : setup.columns[c])
            put(CardOf(face), table.tableauDeckArray[c], static_cast<int>(c));
    }
    for (std::size_t f = 0; f < setup.foundationTops.size(); ++f) {
        for (int value = 1; value <= setup.foundationTops[f]; ++value) {
            // Suit 2 and value 3 give 2 * 13 + 3 - 1 = 28, the three of diamonds. The search below
            // relies on the face being in the deck, so values must stay within 13.
            const int face = setup.foundationSuits[f] * 13 + value - 1;
            Card& card = **std::find_if(table.cardsList.begin(), table.cardsList.end(),
                                        [&](Card* x) { return x->imageSeq == face; });
            put(card, table.objectiveDeckArray[f], LocationCode::OfFoundation(static_cast<int>(f)));
        }
    }
    for (std::size_t i = 0; i < setup.freeCells.size(); ++i) {
        if (setup.freeCells[i].empty()) continue;
        Card& card = CardOf(setup.freeCells[i]);
        // A free cell is a single number, not a list, so the helper fills a throwaway list and the
        // card's index is stored afterwards.
        std::vector<int> cell;
        put(card, cell, LocationCode::OfFreeCell(static_cast<int>(i)));
        table.freeDeckArray[i] = card.sequence;
    }
    for (Card* card : table.cardsList) {
        if (placed[static_cast<std::size_t>(card->sequence)]) continue;
        table.dealerDeckArray.push_back(card->sequence);
        card->ownerDeckIndex = LocationCode::UNDEALT;
        card->GameObject().localPosition = table.dealerDeck->localPosition;
    }
    game().AlignCards(-1);
    Step(0.4);
}

int GameFixture::PlaysOf(std::string_view clip) {
    return static_cast<int>(std::count_if(
        engine().Audio().Events().begin(), engine().Audio().Events().end(),
        [&](const SoundEvent& e) { return e.kind == SoundEvent::Kind::Play && e.clip == clip; }));
}

std::string GameFixture::TableInvariantViolation() {
    const DeckManager& table = deck();
    std::vector<int> seen(table.cardsList.size(), 0);
    const auto visit = [&](const std::vector<int>& pile, auto codeOf, const char* what) -> std::string {
        for (int index : pile) {
            if (index < 0 || static_cast<std::size_t>(index) >= seen.size())
                return std::string(what) + " holds a bad index";
            ++seen[static_cast<std::size_t>(index)];
            if (table.cardsList[static_cast<std::size_t>(index)]->ownerDeckIndex != codeOf()) {
                return std::string(what) + " holds card " + std::to_string(index) + " whose code is " +
                       std::to_string(table.cardsList[static_cast<std::size_t>(index)]->ownerDeckIndex);
            }
        }
        return {};
    };
    std::string problem = visit(
        table.dealerDeckArray, [] { return LocationCode::UNDEALT; }, "the deal pile");
    for (std::size_t c = 0; c < table.tableauDeckArray.size() && problem.empty(); ++c) {
        problem = visit(
            table.tableauDeckArray[c], [c] { return static_cast<int>(c); }, "a column");
    }
    for (std::size_t f = 0; f < table.objectiveDeckArray.size() && problem.empty(); ++f) {
        const auto& foundation = table.objectiveDeckArray[f];
        problem = visit(
            foundation, [f] { return LocationCode::OfFoundation(static_cast<int>(f)); }, "a foundation");
        for (std::size_t i = 0; i < foundation.size() && problem.empty(); ++i) {
            const Card& card = *table.cardsList[static_cast<std::size_t>(foundation[i])];
            const Card& first = *table.cardsList[static_cast<std::size_t>(foundation[0])];
            // Position i must hold value i + 1, so the third card must be a three, in the suit of
            // the first. The indices are in range here because the visit above found no problem.
            if (card.cardValue != static_cast<int>(i) + 1 || card.cardSuite != first.cardSuite)
                problem = "a foundation is out of order";
        }
    }
    for (std::size_t i = 0; i < table.freeDeckArray.size() && problem.empty(); ++i) {
        // An empty cell holds -1, which the visit would otherwise report as a bad index.
        if (table.freeDeckArray[i] == -1) continue;
        problem = visit(
            {table.freeDeckArray[i]}, [i] { return LocationCode::OfFreeCell(static_cast<int>(i)); },
            "a free cell");
    }
    for (std::size_t k = 0; k < seen.size() && problem.empty(); ++k) {
        // All piles have been counted by now, so 0 means a lost card and 2 a card in two places.
        // The loops stop at the first problem, which keeps the earliest message.
        if (seen[k] != 1)
            problem = "card " + std::to_string(k) + " lies in " + std::to_string(seen[k]) + " piles";
    }
    return problem;
}

std::string GameFixture::Key(std::string_view face) {
    return std::to_string(CardOf(face).sequence);
}

TableSnapshot GameFixture::Snapshot() {
    const DeckManager& table = deck();
    // The piles are copied, so a snapshot stays as it was while the game goes on.
    TableSnapshot snapshot{table.tableauDeckArray, table.freeDeckArray, table.objectiveDeckArray, {}};
    for (const Card* card : table.cardsList) snapshot.codes.push_back(card->ownerDeckIndex);
    return snapshot;
}

void PrintTo(const TableSnapshot& snapshot, std::ostream* out) {
    const auto list = [out](const std::vector<int>& values) {
        *out << "[";
        for (std::size_t i = 0; i < values.size(); ++i) *out << (i ? " " : "") << values[i];
        *out << "]";
    };
    *out << "columns";
    for (const auto& column : snapshot.columns) list(column);
    *out << " free";
    list(snapshot.freeCells);
    *out << " foundations";
    for (const auto& foundation : snapshot.foundations) list(foundation);
    *out << " codes";
    list(snapshot.codes);
}

std::vector<int> GameFixture::DrawingOrder() {
    std::vector<int> order;
    const Object& container = *deck().MainCardsParent;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        if (const Card* card = container.Child(i)->GetComponent<Card>()) order.push_back(card->sequence);
    }
    return order;
}

Vector2 GameFixture::TableToScreen(Vector3 local) {
    const Object& cards = *deck().MainCardsParent;
    // Scale first, then offset: with the container at x 10 and scale 2, a local x of 5 lies at
    // world x 20.
    const Vector3 world = cards.WorldPosition() + Vector3::Scale(cards.WorldScale(), local);
    return engine().WorldToScreen(world.XY());
}

Vector2 GameFixture::GripPoint(const Card& card) {
    return TableToScreen(card.GameObject().localPosition + Vector3{0, 40, 0});
}

void GameFixture::Pointer(std::string_view verb, Vector2 screen) {
    std::ostringstream line;
    // Nine significant digits carry a float through text unchanged; the stream's default of six
    // would turn 1234.5678 into 1234.57.
    line << std::setprecision(9) << verb << ' ' << screen.x << ' ' << screen.y;
    Do(line.str());
}

void GameFixture::DragCard(const Card& card, Vector3 target) {
    // The finger's travel decides what the release means: a target within 40 units of the grip
    // makes this a tap, not a drop.
    const Vector2 to = TableToScreen(target);
    Pointer("down", GripPoint(card));
    // The card follows one drag event behind: the second event brings its pivot under the finger.
    Pointer("move", to);
    Pointer("move", to);
    Pointer("up", to);
}

void GameFixture::TapCard(const Card& card) {
    const Vector2 at = GripPoint(card);
    Pointer("down", at);
    Pointer("up", at);
}

}  // namespace velmora
