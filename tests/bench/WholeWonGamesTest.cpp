#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "WholeWonGames.h"
#include "app/driver/HeadlessGame.h"
#include "flow/GameScript.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

LaunchOptions WindowLaunch(const std::string& store) {
    LaunchOptions options;
    std::string error;
    EXPECT_TRUE(LaunchOptions::Parse({"--platform", "desktop", "--services", "local", "--store", store},
                                     LaunchProgram::Headless, options, error))
        << error;
    return options;
}

/// The window replays the games from the script the driver wrote: the script must hold every
/// line that changed the game, so that a replay ends where the games did.
TEST(WholeWonGames, PlaysGamesToTheirWinAndItsScriptReplaysThemToTheSameTable) {
    const std::filesystem::path folder = NewScratchFolder("whole-won-games");
    ASSERT_FALSE(folder.empty());
    std::ostringstream script;
    std::string played;
    {
        HeadlessGame game(WindowLaunch((folder / "played.json").string()));
        WholeWonGames games(game.GetDriver(), &script);
        std::string error;
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(games.PlayOne(error)) << "game " << i + 1 << ": " << error;
        ASSERT_NE(GameScript::Instance(), nullptr);
        EXPECT_EQ(GameScript::Instance()->gameState, GameState::playing) << "the next deal, ready to play";
        played = game.GetDriver().Execute("dump").value();
    }
    HeadlessGame replay(WindowLaunch((folder / "replayed.json").string()));
    std::istringstream lines(script.str());
    for (std::string line; std::getline(lines, line);) replay.GetDriver().Execute(line);
    EXPECT_EQ(replay.GetDriver().Execute("dump").value(), played);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora
