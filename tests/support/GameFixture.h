#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/Driver.h"
#include "app/driver/HeadlessGame.h"
#include "cards/Card.h"
#include "platform/Engine.h"

namespace velmora {

class Card;
class DeckManager;
class GameScript;
class MasterScript;

/// A table laid out by hand: faces written "AS", "10H", "KD" (ranks A 2..10 J Q K, suits
/// C S D H). Columns list cards from the one laid first to the exposed one; a foundation is
/// filled from the ace up to `foundationTops[f]` of suit `foundationSuits[f]`. Every card not
/// named waits on the deal pile, where no rule looks.
struct TableSetup {
    std::vector<std::vector<std::string>> columns{};
    std::vector<std::string> freeCells{};  ///< up to 4; "" for an empty cell
    std::vector<int> foundationTops{};     ///< up to 4 values 0..13
    std::vector<int> foundationSuits{0, 1, 2, 3};
};

/// The piles as the rules see them and every card's location code (by card index).
struct TableSnapshot {
    std::vector<std::vector<int>> columns{};
    std::vector<int> freeCells{};
    std::vector<std::vector<int>> foundations{};
    std::vector<int> codes{};
    friend bool operator==(const TableSnapshot&, const TableSnapshot&) = default;
};
void PrintTo(const TableSnapshot& snapshot, std::ostream* out);

/// Boots the real table scene headless, the way the game starts on a phone, and acts on it as
/// a player's finger would through the driver's command language.
class GameFixture : public ::testing::Test {
protected:
    static constexpr int FPS = 60;

    void SetUp() override { Boot(); }
    void TearDown() override;

    /// (Re)starts the game on a fresh engine as velmora-headless does; the store file (if any) is
    /// kept between boots, and a reboot does not save the store first (as a killed game would not).
    /// `deal`, when not 0, is the classic deal asked for on the command line (`--deal`).
    void Boot(EngineConfig config = {}, int deal = 0);
    /// The outside services each boot runs with.
    virtual ServiceKind Services() const { return ServiceKind::Scripted; }
    /// Runs whole frames covering `seconds` at 60 fps.
    void Step(double seconds);
    void Frames(long count);
    /// Runs past the splash and the first deal until the game is playable.
    void StartPlaying();
    /// Runs until the current deal has ended (state playing or the rate panel pending).
    void FinishDeal();
    /// One driver command; fails the test when the driver answers with an error.
    std::string Do(std::string_view command);

    /// Clears the piles and lays the named cards out (after a deal), then lets them settle.
    void Arrange(const TableSetup& setup);
    /// The card of a face written as above; it must be on the table.
    Card& CardOf(std::string_view face);
    static int FaceIndex(std::string_view face);

    Engine& engine() { return _game->GetEngine(); }
    GameScript& game();
    MasterScript& master();
    DeckManager& deck();
    Driver& driver() { return _game->GetDriver(); }
    int PrefInt(std::string_view key, int defaultValue = 0) {
        return engine().Store().GetInt(key, defaultValue);
    }
    /// How many times `clip` was started since the engine booted.
    int PlaysOf(std::string_view clip);

    /// The card index of a face, as the driver's commands name cards ("tap " + Key("7C")).
    std::string Key(std::string_view face);
    TableSnapshot Snapshot();
    /// Card indices in drawing order: the children of the card container, first drawn first.
    std::vector<int> DrawingOrder();
    /// The screen pixel (y down) over a point of the table, in the local units cards and places share.
    Vector2 TableToScreen(Vector3 local);
    /// A screen point on the top strip of a card, 40 units above its pivot: the part of a column
    /// card that the cards lying on it leave uncovered.
    Vector2 GripPoint(const Card& card);
    /// One driver pointer command ("down", "move" or "up") at a screen point.
    void Pointer(std::string_view verb, Vector2 screen);
    /// A finger takes the card by its grip, drags it so that its pivot reaches `target` (table
    /// units) and lets go there.
    void DragCard(const Card& card, Vector3 target);
    /// A finger taps a card on its grip.
    void TapCard(const Card& card);

    /// Every card index lies in exactly one pile, each location code names its pile, and every
    /// foundation runs from the ace up in one suit. Empty text when all holds.
    std::string TableInvariantViolation();

private:
    std::unique_ptr<HeadlessGame> _game;
};

}  // namespace velmora
