#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

/// Separate players: each a velmora-headless program on its own store, its wall clock at `now`.
class DailyProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = NewScratchFolder("velmora-daily");
        ASSERT_FALSE(_dir.empty());
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// The faces of the deal of the day the program deals at `now`, by card index, after
    /// `gamesBefore` games of its own (the 3rd game of a career would be a fixed deal).
    Json DailyFaces(const std::string& store, const std::string& now, int gamesBefore) {
        ChildProcess program;
        std::string error;
        const std::string path = (_dir / store).string();
        EXPECT_TRUE(program.Start(VELMORA_HEADLESS, {"--store", path, "--now", now}, error)) << error;
        std::vector<std::string> commands{"run 8"};
        for (int game = 0; game < gamesBefore; ++game) commands.insert(commands.end(), {"deal 5", "run 3"});
        commands.insert(commands.end(), {"press MenuButton", "run 0.5", "press DailyButton", "run 4"});
        for (const std::string& command : commands)
            EXPECT_FALSE(Json::parse(Ask(program, command)).contains("error")) << command;
        const Json dump = Json::parse(Ask(program, "dump"));
        EXPECT_EQ(Json::parse(Ask(program, "solve"))["verdict"], "winnable");
        Json faces = Json::array();
        for (const Json& card : dump["cards"]) faces.push_back(card["face"]);
        return faces;
    }

private:
    static std::string Ask(ChildProcess& program, const std::string& command) {
        EXPECT_TRUE(program.Send(command));
        return program.ReadLine();
    }

    fs::path _dir;
};

TEST_F(DailyProcessTest, EveryPlayerGetsTheSameDealOnADateAndAnotherDealOnAnotherDate) {
    const Json first = DailyFaces("a.json", "2027-01-04 08:00:00", 0);
    ASSERT_EQ(first.size(), 52u);
    EXPECT_EQ(DailyFaces("b.json", "2027-01-04 23:59:00", 1), first) << "same date, another player";
    EXPECT_NE(DailyFaces("c.json", "2027-01-05 00:01:00", 0), first) << "the next date";
}

}  // namespace
}  // namespace velmora
