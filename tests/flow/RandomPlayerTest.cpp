#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/GameScript.h"
#include "flow/PreferenceKeys.h"
#include "platform/RandomGenerator.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

/// Plays many deals with random taps, drags, undos, new games and time steps, and checks after
/// every frame that no card is lost, doubled or misplaced. A failure prints the seed and the
/// driver script that replays it (velmora-headless < script).
class RandomPlayerTest : public GameFixture {
protected:
    static int SeedFromEnvironment() {
        const char* text = std::getenv("VELMORA_RANDOM_PLAYER_SEED");
        return text ? std::atoi(text) : 20261223;
    }

    /// Runs one driver command; the table is checked after each of its frames.
    void Act(const std::string& command) {
        _script.push_back(command);
        driver().Execute(command);
    }

    void Wait(long frames) { Act("frames " + std::to_string(frames)); }

    void CheckEveryFrame() {
        driver().SetFrameObserver([this] {
            if (!_failure.empty()) return;
            const std::string problem = TableInvariantViolation();
            if (!problem.empty())
                _failure = "at frame " + std::to_string(engine().Clock().FrameCount()) + ": " + problem;
        });
    }

    std::string RandomPile() {
        static const char* PILES[] = {"col0",   "col1",   "col2",   "col3",  "col4",  "col5",
                                      "col6",   "col7",   "free0",  "free1", "free2", "free3",
                                      "found0", "found1", "found2", "found3"};
        return PILES[_random.Range(0, 16)];
    }

    void RandomAction() {
        const int roll = _random.Range(0, 100);
        const int cards = static_cast<int>(deck().cardsList.size());
        if (roll < 30 && cards > 0) {
            Act("tap " + std::to_string(_random.Range(0, cards)));
        } else if (roll < 65 && cards > 0) {
            const std::string card = std::to_string(_random.Range(0, cards));
            Act("drag " + card + " " + RandomPile() + " " + std::to_string(_random.Range(1, 4)));
        } else if (roll < 78) {
            Act("press UndoButton");
        } else if (roll < 80) {
            game().RestartGame();
            _script.push_back("# a new game");
            Wait(1);
        } else if (roll < 82) {
            engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, _random.Range(0, 2));
            _script.push_back("# automatic finish toggled");
        } else if (roll < 85) {
            Act("back " + std::to_string(_random.Range(1, 4)));
        } else if (roll < 87) {
            static const char* DEVICE[] = {"portrait", "landscape-left", "landscape-right", "face-up"};
            Act(std::string("device ") + DEVICE[_random.Range(0, 4)]);
        } else if (roll < 93) {
            // The bar's buttons and those of the panels they open; a press of a hidden one does nothing.
            static const char* BUTTONS[] = {
                "NewGameButton",   "HelpButton",        "MoreGamesButton",     "RateUsButton",
                "SoundButton",     "SettingsButton",    "StatsButton",         "AutoMoveToggle",
                "FaceSet1Button",  "Background3Button", "SettingsStatsButton", "SettingsCloseButton",
                "StatScoreButton", "StatResetButton",   "StatCloseButton",     "HighScoreClearButton"};
            Act(std::string("press ") + BUTTONS[_random.Range(0, 16)]);
        } else {
            Wait(_random.Range(1, 20));
        }
    }

    std::string Replay() const {
        std::string text = "# seed " + std::to_string(_seed) + "\n";
        for (const auto& line : _script) text += line + "\n";
        return text;
    }

    RandomGenerator _random;
    int _seed = 0;
    std::vector<std::string> _script;
    std::string _failure;
};

TEST_F(RandomPlayerTest, NoSequenceOfInputsLosesDoublesOrMisplacesACard) {
    _seed = SeedFromEnvironment();
    std::printf("random player seed %d (set VELMORA_RANDOM_PLAYER_SEED to replay)\n", _seed);
    _random.InitState(_seed);
    CheckEveryFrame();
    StartPlaying();
    for (int action = 0; action < 1500 && _failure.empty(); ++action) {
        RandomAction();
        if (!_failure.empty()) break;
    }
    EXPECT_EQ(_failure, "") << Replay();
    EXPECT_GE(PrefInt(PreferenceKeys::TOTAL_PLAYED), 1);
}

}  // namespace
}  // namespace velmora
