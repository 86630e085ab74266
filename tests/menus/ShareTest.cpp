/*
 * Checks the message and link made for sharing a deal, first as plain functions of a game's state
 * and then through a running game. The plain tests compare whole texts and feed a built link back
 * to the link parser, so the writer and the reader have to agree. The fixture tests press buttons
 * by driver commands, then read the shared texts from the JSON dump and the captions from the
 * scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "flow/DealLink.h"
#include "flow/DealShare.h"
#include "menus/ShareScript.h"
#include "platform/Object.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

constexpr const char* PAGE = "https://cards.example.org/play/";

struct ShareCase {
    const char* what;
    DealShare::Game game;
    const char* text;
};

TEST(DealShareTest, TheTextNamesTheDealItsLinkAndHowTheGameStands) {
    // 161 seconds read as 02:41, that is 2 * 60 + 41, one move loses its plural s, and the date
    // 20270104 holds year, month and day as digits.
    static const ShareCase CASES[] = {
        {"a classic deal won",
         {.deal = {DealKind::classic, 617}, .moves = 93, .seconds = 161, .won = true},
         "I won deal 617 of Velmora FreeCell in 93 moves and 02:41. Can you? "
         "https://cards.example.org/play/?deal=617"},
        {"a deal of the day under way",
         {.deal = {DealKind::daily, 12345}, .dailyDate = 20270104, .moves = 1, .seconds = 7},
         "I am playing the deal of the day of 2027-01-04 of Velmora FreeCell: 1 move in 00:07 so far. Try "
         "it: "
         "https://cards.example.org/play/?daily=2027-01-04"},
        {"a deal of the player's own series has only the page",
         {.deal = {DealKind::seeded, 99}, .moves = 0, .seconds = 0},
         "I am playing a deal of Velmora FreeCell: 0 moves in 00:00 so far. Try it: "
         "https://cards.example.org/play/"},
    };
    for (const ShareCase& share : CASES) {
        SCOPED_TRACE(share.what);
        EXPECT_EQ(DealShare::Text("Velmora FreeCell", PAGE, share.game), share.text);
    }
}

TEST(DealShareTest, TheLinkOfADealOpensThatDeal) {
    const DealShare::Game daily{.deal = {DealKind::daily, 5}, .dailyDate = 20261231};
    const DealShare::Game classic{.deal = {DealKind::classic, 1000000}};
    for (const DealShare::Game& game : {daily, classic}) {
        const std::string link = DealShare::Link(PAGE, game);
        std::string problem;
        // Only the query goes to the parser. Both games have one; a seeded deal's link would not,
        // and substr would throw on npos.
        const auto asked = DealLink::Parse(link.substr(link.find('?')), problem);
        ASSERT_TRUE(asked) << link << ": " << problem;
        EXPECT_EQ(asked->daily, game.deal.kind == DealKind::daily) << link;
        // A daily link carries the date 20261231, not the seed 5.
        EXPECT_EQ(asked->number, asked->daily ? game.dailyDate : game.deal.seed) << link;
    }
}

class ShareTest : public GameFixture {
protected:
    // A missing object gives a placeholder, so the comparison fails with a message instead of a
    // crash.
    std::string TextOf(std::string_view name) {
        const Object* shown = engine().Scene().FindByName(name);
        return shown && shown->text ? shown->text->value : "(no text)";
    }
    std::string Caption(std::string_view button) {
        const Object* shown = engine().Scene().FindByName(button);
        const Object* label = shown ? shown->FindChild("Label") : nullptr;
        return label && label->text ? label->text->value : "(no caption)";
    }
    Json Shared() { return Json::parse(Do("dump"))["shared"]; }
};

TEST_F(ShareTest, HelpSharesTheLinkOfTheDealOnTheTableAndSaysItWasCopied) {
    StartPlaying();
    Do("deal 617");
    FinishDeal();
    // The hint supplies the card and target of the drag, so the test makes a legal move without
    // knowing the layout.
    const Json hint = Json::parse(Do("hint"));
    Do("drag " + hint["card"].dump() + " " + hint["target"].get<std::string>());
    Step(0.5);
    // Taken after the move, so the comparison at the end uses only column 0 and relies on the
    // hinted move leaving it alone.
    const Json tableau = Json::parse(Do("dump"))["tableau"];
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShareButton");
    const Json shared = Shared();
    ASSERT_EQ(shared.size(), 1u);
    const std::string text = shared[0];
    EXPECT_EQ(text.substr(0, text.find(" in ")), "I am playing deal 617 of Velmora FreeCell: 1 move");
    const std::string link = std::string(ShareSheet::DEFAULT_PAGE_ADDRESS) + "?deal=617";
    EXPECT_TRUE(text.ends_with(link)) << text;
    EXPECT_EQ(TextOf("HelpTitle"), ShareScript::COPIED_CAPTION)
        << "the title says what the narrow button cannot";
    Step(ShareScript::COPIED_SECONDS + 0.1);
    EXPECT_EQ(TextOf("HelpTitle"), "How to play");

    std::string problem;
    const auto asked = DealLink::Parse(link.substr(link.find('?')), problem);
    ASSERT_TRUE(asked) << problem;
    Boot({}, asked->number);
    StartPlaying();
    EXPECT_EQ(Json::parse(Do("dump"))["tableau"][0], tableau[0]) << "a fresh game opens the shared deal";
}

TEST_F(ShareTest, TheWinPanelSharesTheWinWithItsMovesAndTime) {
    std::ifstream script(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    // If the file cannot be opened the loop runs no command, and the state check below fails.
    for (std::string line; std::getline(script, line);) driver().Execute(line);
    const Json dump = Json::parse(Do("dump"));
    ASSERT_EQ(dump["state"], "gamewon");
    Do("press WinShareButton");
    EXPECT_EQ(Caption("WinShareButton"), ShareScript::COPIED_CAPTION);
    const Json shared = Shared();
    ASSERT_EQ(shared.size(), 1u);
    // substr(6) drops the first six characters of the time label, and the expected time comes from
    // the dump rather than a fixed number.
    EXPECT_EQ(shared[0], "I won a deal of Velmora FreeCell in 104 moves and " +
                             dump["texts"]["time"].get<std::string>().substr(6) + ". Can you? " +
                             ShareSheet::DEFAULT_PAGE_ADDRESS);
}

}  // namespace
}  // namespace velmora
