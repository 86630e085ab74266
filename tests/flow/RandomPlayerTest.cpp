#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "platform/RandomGenerator.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

/// Plays many deals with random taps, drags, undos, panels, new games, settings and time steps,
/// and checks after every frame that no card is lost, doubled or misplaced. Every action is a
/// driver command and goes into the script, so the script a failure prints, fed to
/// velmora-headless (velmora-headless < script), ends in the dump printed with it.
class RandomPlayerTest : public GameFixture {
protected:
    struct Outcome {
        std::string failure;  ///< empty when every frame kept the table whole
        std::string script;
        std::string dump;  ///< the driver's dump where the run stopped
    };

    static int SeedFromEnvironment() {
        const char* text = std::getenv("VELMORA_RANDOM_PLAYER_SEED");
        return text ? std::atoi(text) : 20261223;
    }

    /// Boots, runs past the splash and the first deal, then plays `actions` random actions or
    /// up to the first broken frame.
    Outcome Play(int seed, int actions) {
        _random.InitState(seed);
        _script = {"# seed " + std::to_string(seed)};
        _failure.clear();
        CheckEveryFrame();
        Act("run 6");
        for (int action = 0; action < actions && _failure.empty(); ++action) RandomAction();
        driver().SetFrameObserver(nullptr);
        std::string script;
        for (const auto& line : _script) script += line + "\n";
        return {_failure, script, Do("dump")};
    }

    /// Runs one driver command; the table is checked after each of its frames.
    void Act(const std::string& command) {
        _script.push_back(command);
        driver().Execute(command);
    }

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
            // A new game as a player asks for one; either press is refused while a panel is in the way.
            Act("press NewGameButton");
            Act("run 0.3");
            Act("press ConfirmYesButton");
            Act("frames 1");
        } else if (roll < 82) {
            // The automatic finish is switched in the settings panel.
            Act("press MenuButton");
            Act("press SettingsButton");
            Act("run 0.3");
            Act("press AutoMoveToggle");
            Act("run 0.2");
            Act("press SettingsCloseButton");
            Act("run 0.2");
        } else if (roll < 85) {
            Act("back " + std::to_string(_random.Range(1, 4)));
        } else if (roll < 87) {
            static const char* DEVICE[] = {"portrait", "landscape-left", "landscape-right", "face-up"};
            Act(std::string("device ") + DEVICE[_random.Range(0, 4)]);
        } else if (roll < 93) {
            // The bar's buttons, the menu sheet's and those of the panels they open; a press of a
            // hidden one does nothing.
            static const char* BUTTONS[] = {
                "MenuButton",          "NewGameButton",   "HelpButton",        "MoreGamesButton",
                "RateUsButton",        "SoundButton",     "SettingsButton",    "StatsButton",
                "AutoMoveToggle",      "FaceSet1Button",  "Background3Button", "SettingsStatsButton",
                "SettingsCloseButton", "StatScoreButton", "StatResetButton",   "StatCloseButton",
                "HighScoreClearButton"};
            Act(std::string("press ") + BUTTONS[_random.Range(0, 17)]);
        } else {
            Act("frames " + std::to_string(_random.Range(1, 20)));
        }
    }

    RandomGenerator _random;
    std::vector<std::string> _script;
    std::string _failure;
};

TEST_F(RandomPlayerTest, NoSequenceOfInputsLosesDoublesOrMisplacesACard) {
    const int seed = SeedFromEnvironment();
    std::printf("random player seed %d (set VELMORA_RANDOM_PLAYER_SEED to replay)\n", seed);
    const Outcome run = Play(seed, 1500);
    EXPECT_EQ(run.failure, "") << "script:\n" << run.script << "final dump:\n" << run.dump;
    EXPECT_GE(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2) << "the run should span several games";
}

TEST_F(RandomPlayerTest, ItsScriptReplayedOnAFreshGameEndsInTheSameDump) {
    const Outcome run = Play(7, 400);
    ASSERT_EQ(run.failure, "") << run.script;
    const int gamesPlayed = PrefInt(PreferenceKeys::TOTAL_PLAYED);

    Boot();
    std::size_t start = 0;
    while (start < run.script.size()) {
        const std::size_t end = run.script.find('\n', start);
        driver().Execute(std::string_view(run.script).substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(Do("dump"), run.dump) << run.script;
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), gamesPlayed);
}

}  // namespace
}  // namespace velmora
