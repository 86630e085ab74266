/*
 * Boots the game once for each phone in a parameter list, opens its screens and measures what they
 * show against minimum sizes in CSS px. Driver commands bring up a screen, then the "dump" command
 * returns its buttons, texts, panels and cards as JSON. Boxes from that dump are compared with the
 * safe area and hit tests read live from the engine, so the dump has to be taken after the last
 * command and before anything else moves. Sizes stay in screen pixels until a check divides them
 * by the phone's density.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/CardIndex.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"
#include "ui/BottomBarWidthScript.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

/// What a thumb and an eye ask of a screen, in CSS px (screen pixels over the density).
constexpr float LEAST_TOUCH_CSS = 48;
constexpr float LEAST_GAP_CSS = 8;
constexpr float LEAST_TEXT_CSS = 12;
constexpr float LEAST_CORNER_CSS = 9;

// A device described in CSS px; multiplying by the density gives the pixels the engine boots with,
// so 360x640 at 2 becomes a 720x1280 screen.
struct Phone {
    const char* what;
    int cssWidth;
    int cssHeight;
    float density;
    SafeInsets cssInsets{};  ///< a notch, rounded corners and a home bar, in CSS px

    SafeInsets Insets() const {
        // The cast drops any fraction of a pixel. A 47 px notch at density 3 becomes 141 screen
        // pixels.
        const auto pixels = [this](int css) { return static_cast<int>(static_cast<float>(css) * density); };
        // The order is top, right, bottom, left, the same order the braces in the phone list at
        // the end rely on.
        return {pixels(cssInsets.top), pixels(cssInsets.right), pixels(cssInsets.bottom),
                pixels(cssInsets.left)};
    }
};

// GoogleTest uses this operator to print the parameter of a failing test, which would otherwise
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Phone& phone) {
    return out << phone.what;
}

/// One screen of the game and the driver commands that open it from the dealt table.
struct Screenful {
    const char* what;
    std::vector<std::string> commands;
    std::function<void(SceneScript&)> open{};  ///< a panel the table cannot reach quickly
    // False where the commands play on the table instead of opening something, so the sweep does
    // not demand a panel there.
    bool opensPanel = true;
};

// Built at the first call and then shared by every phone. An entry without commands and without an
// open function is the bare table.
const std::vector<Screenful>& Screens() {
    static const std::vector<Screenful> screens{
        {"table", {}},
        // Classic deal 1 lost by filling the free cells: the verdict offers the way back.
        {"lost table",
         {"deal 1", "run 5", "drag 21 free0", "run 0.4", "drag 15 free1", "run 0.4", "drag 10 free2",
          "run 0.4", "drag 6 free3", "run 1", "press HintButton"},
         {},
         false},
        {"menu sheet", {"press MenuButton"}},
        {"new game", {"press NewGameButton", "run 0.3"}},
        {"settings", {"press MenuButton", "press SettingsButton", "run 0.3"}},
        {"settings' progress",
         {"press MenuButton", "press SettingsButton", "run 0.3", "press SettingsProgressButton"}},
        {"settings' progress question",
         {"press MenuButton", "press SettingsButton", "run 0.3", "press SettingsProgressButton",
          "press ProgressLoadButton"}},
        {"statistics", {"press MenuButton", "press StatsButton", "run 0.3"}},
        {"daily record", {"press MenuButton", "press StatsButton", "run 0.3", "press StatPageButton"}},
        {"games chart",
         {"press MenuButton", "press StatsButton", "run 0.3", "press StatPageButton",
          "press StatPageButton"}},
        {"help", {"press MenuButton", "press HelpButton", "run 0.3"}},
        {"deal number",
         {"press MenuButton", "press HelpButton", "run 0.3", "press HelpDealNumberButton", "run 0.3"}},
        {"more games", {"press MenuButton", "press MoreGamesButton", "run 0.3"}},
        {"rate", {"press MenuButton", "press RateUsButton", "run 0.3"}},
        {"rate feedback",
         {"press MenuButton", "press RateUsButton", "run 0.3", "press RateStar2", "press RateButton",
          "run 0.3"}},
        {"win", {}, [](SceneScript& scenes) { scenes.WinVisibility(true); }},
        {"leaderboard", {}, [](SceneScript& scenes) { scenes.LeaderboardPanel->SetActive(true); }},
        {"advert", {}, [](SceneScript& scenes) { scenes.AdvertPanel->SetActive(true); }},
    };
    return screens;
}

// A rectangle in screen pixels with y growing downwards, so y is the top edge and y + h the bottom
// one.
struct Box {
    float x, y, w, h;
    static Box Of(const Json& box) { return {box["x"], box["y"], box["w"], box["h"]}; }
    bool Inside(const Box& area) const {
        // Half a pixel is forgiven on each side, since world to screen conversion yields
        // fractions: a box ending at 720.5 still fits an area ending at 720.
        constexpr float ROUNDING = 0.5f;
        return x >= area.x - ROUNDING && y >= area.y - ROUNDING && x + w <= area.x + area.w + ROUNDING &&
               y + h <= area.y + area.h + ROUNDING;
    }
    // The distance along the axis that separates the boxes more, not the diagonal one. Boxes 8
    // apart across and 3 apart down give 8; touching boxes give 0, and the result is negative only
    // when they overlap on both axes.
    float Gap(const Box& other) const {
        const float across = std::max(other.x - (x + w), x - (other.x + other.w));
        const float down = std::max(other.y - (y + h), y - (other.y + other.h));
        return std::max(across, down);
    }
};

class ThumbSweepTest : public GameFixture, public ::testing::WithParamInterface<Phone> {
protected:
    // Left empty on purpose: it keeps the base class from booting its own screen, so each test
    // must call BootPhone before it touches the engine, and may call it again for a fresh table.
    void SetUp() override {}

    void BootPhone() {
        const Phone& phone = GetParam();
        // A screen with equal sides counts as portrait.
        const bool wide = phone.cssWidth > phone.cssHeight;
        Boot({.screen = {
                  .width = static_cast<int>(phone.cssWidth * phone.density),
                  .height = static_cast<int>(phone.cssHeight * phone.density),
                  .deviceOrientation = wide ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait,
                  .insets = phone.Insets()}});
        StartPlaying();
    }

    /// The screen inside the insets, in pixels.
    Box SafeArea() {
        const Screen& screen = engine().GetScreen();
        return {static_cast<float>(screen.insets.left), static_cast<float>(screen.insets.top),
                static_cast<float>(screen.SafeWidth()), static_cast<float>(screen.SafeHeight())};
    }

    Box ScreenBoxOf(const Object& object) {
        const Rect rect = object.WorldRect();
        // World y grows upwards and screen y downwards, so the top left corner comes from yMax and
        // the bottom right one from yMin.
        const Vector2 topLeft = engine().WorldToScreen({rect.xMin, rect.yMax});
        const Vector2 bottomRight = engine().WorldToScreen({rect.xMax, rect.yMin});
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }

    /// The button a finger at that screen point presses, or null.
    const Object* ButtonAt(Vector2 point) {
        // The hit may be a child of the button, such as its label, so the search climbs until an
        // ancestor carries a button or the parents run out.
        const Object* hit = engine().HitTest(point);
        while (hit && !hit->button) hit = hit->Parent();
        return hit;
    }

    /// The buttons a finger aims at: those shown on top (not under a panel's backdrop), and not a
    /// panel's backdrop itself, which is the whole screen and only closes the panel.
    std::vector<std::pair<std::string, Box>> Targets(const Json& dump) {
        std::vector<std::pair<std::string, Box>> targets;
        for (const Json& button : dump["ui"]["touch"]) {
            const std::string name = button["name"];
            // A touch entry that shares its name with an open panel is that panel's backdrop.
            if (std::find(dump["panels"].begin(), dump["panels"].end(), name) != dump["panels"].end())
                continue;
            const Box box = Box::Of(button["box"]);
            // The centre decides: a button covered there by something else is not a target. The
            // comparison goes by name because the dump holds no object pointers.
            const Object* onTop = ButtonAt({box.x + box.w / 2, box.y + box.h / 2});
            if (onTop && onTop->Name() == name) targets.emplace_back(name, box);
        }
        return targets;
    }

    void CheckTouchTargets(const Json& dump, float density) {
        const auto targets = Targets(dump);
        // Without this an empty list would pass every check below. A failed ASSERT leaves only
        // this helper, so the caller still goes on to the texts.
        ASSERT_FALSE(targets.empty());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto& [name, box] = targets[i];
            // At density 2 a button needs 96 pixels to reach 48 CSS px; the 0.01 absorbs float
            // rounding.
            EXPECT_GE(box.w / density, LEAST_TOUCH_CSS - 0.01f) << name << " is too narrow";
            EXPECT_GE(box.h / density, LEAST_TOUCH_CSS - 0.01f) << name << " is too low";
            EXPECT_TRUE(box.Inside(SafeArea())) << name << " reaches outside the safe area";
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                // A button inside another's box (a tile on its panel's card) is not its neighbour.
                const Box& other = targets[j].second;
                // Overlap alone does not excuse a pair; one area must also exceed four times the
                // other. A 40x40 tile on a 100x100 card is skipped (10000 > 6400), while two
                // overlapping buttons of similar size go on to fail the gap check with a negative
                // distance.
                const bool nested = box.Gap(other) < 0 && (box.w * box.h > 4 * other.w * other.h ||
                                                           other.w * other.h > 4 * box.w * box.h);
                if (nested) continue;
                EXPECT_GE(box.Gap(other) / density, LEAST_GAP_CSS - 0.01f)
                    << name << " and " << targets[j].first << " are too close";
            }
        }
    }

    void CheckTexts(const Json& dump, float density) {
        for (const Json& text : dump["ui"]["texts"]) {
            // A label without text shows nothing to read, so neither its size nor its place
            // matters.
            if (text["text"].get<std::string>().empty()) continue;
            EXPECT_TRUE(Box::Of(text["box"]).Inside(SafeArea()))
                << text["name"] << " \"" << text["text"].get<std::string>()
                << "\" reaches outside the safe area";
            EXPECT_GE(text["size"].get<float>() / density, LEAST_TEXT_CSS - 0.01f)
                << text["name"] << " \"" << text["text"].get<std::string>() << "\" is too small to read";
        }
    }
};

TEST_P(ThumbSweepTest, EveryButtonIsAThumbWideAndEveryTextReadable) {
    for (const Screenful& screen : Screens()) {
        SCOPED_TRACE(screen.what);
        // Booting anew for each screen keeps panels and moves of the previous one from leaking in,
        // as every command list starts from the dealt table.
        BootPhone();
        for (const std::string& command : screen.commands) Do(command);
        if (screen.open) {
            // Opened directly instead of by a button press, so time is stepped here before the
            // dump; command lists carry their own "run" waits.
            screen.open(master().Scenes());
            Step(0.1);
        }
        const Json dump = Json::parse(Do("dump"));
        if ((!screen.commands.empty() || screen.open) && screen.opensPanel) {
            EXPECT_GE(dump["panels"].size(), 2u) << "nothing opened";
        }
        CheckTouchTargets(dump, GetParam().density);
        CheckTexts(dump, GetParam().density);
    }
}

TEST_P(ThumbSweepTest, EveryCardPlaceLiesInsideTheSafeArea) {
    BootPhone();
    const Object& places = *master().PlaceHolders;
    for (std::size_t row = 0; row < places.ChildCount(); ++row) {
        for (std::size_t i = 0; i < places.Child(row)->ChildCount(); ++i) {
            const Object& place = *places.Child(row)->Child(i);
            EXPECT_TRUE(ScreenBoxOf(place).Inside(SafeArea())) << place.Name();
        }
    }
}

TEST_P(ThumbSweepTest, TheBarsButtonsAnswerATapAnywhereInTheirBox) {
    BootPhone();
    const Json dump = Json::parse(Do("dump"));
    for (const auto& [name, box] : Targets(dump)) {
        SCOPED_TRACE(name);
        // The corners are taken one pixel inside the box, because a point exactly on the edge may
        // belong to a neighbour. A box from 0 to 100 is tapped at 1 and 99.
        for (const Vector2 corner :
             {Vector2{box.x + 1, box.y + 1}, Vector2{box.x + box.w - 1, box.y + 1},
              Vector2{box.x + 1, box.y + box.h - 1}, Vector2{box.x + box.w - 1, box.y + box.h - 1}}) {
            const Object* hit = ButtonAt(corner);
            // ASSERT ends the test here, as the next line dereferences the hit.
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->Name(), name) << "at " << corner.x << ", " << corner.y;
        }
    }
}

TEST_P(ThumbSweepTest, EveryCoveredCardShowsItsCornerAndEveryColumnEndsAboveTheBar) {
    // The longest column a game can build (six cards under a king and its run down to the ace),
    // and lengths where a landscape column closes up.
    const TableSetup longColumns{
        .columns = {{"2C", "3C", "4C", "5C", "6C", "7C", "KS", "QH", "JS", "10H", "9S", "8H", "7S", "6H",
                     "5S", "4H", "3S", "2H", "AS"},
                    {"8C", "9C", "10C", "KH", "QS", "JH", "10S", "9H", "8S", "7H", "6S", "5H", "4S", "3H",
                     "2S", "AH"},
                    {"JC", "QC", "KC", "KD", "QD", "JD", "10D", "9D", "8D", "7D", "6D", "5D", "4D"},
                    {"AC", "AD", "2D", "3D"}}};
    for (const int faceSet : {CardIndex::CLASSIC_FACES, CardIndex::COMPACT_FACES}) {
        SCOPED_TRACE(faceSet == CardIndex::COMPACT_FACES ? "compact faces" : "classic faces");
        BootPhone();
        engine().Store().SetInt(PreferenceKeys::CARD_FACE, faceSet);
        engine().Store().SetInt(PreferenceKeys::CARD_FACE_PICKED, 1);
        master().SetCardsTheme(1);
        // The four columns hold 19, 16, 13 and 4 cards, the whole pack of 52 with no card twice.
        // The face set must be in force before this call, since the step between cards in a
        // landscape column depends on it.
        Arrange(longColumns);
        const Json dump = Json::parse(Do("dump"));
        const float density = GetParam().density;
        for (const Json& card : dump["cards"]) {
            if (!LocationCode::IsColumn(card["code"])) continue;
            // The visible corner is given in pixels: 18 at density 2 just meets the limit of 9.
            EXPECT_GE(card["corner"].get<float>() / density, LEAST_CORNER_CSS - 0.01f)
                << "the corner of card " << card["k"] << " in column " << card["code"] << " shows "
                << card["corner"].get<float>() / density << " CSS px";
        }
        const float barTop = ScreenBoxOf(master().BottomBarWidth().GameObject()).y;
        for (const auto& column : deck().tableauDeckArray) {
            // Columns the setup leaves out have no last card, and back() on an empty one would be
            // undefined.
            if (column.empty()) continue;
            const Box exposed = ScreenBoxOf(deck().CardAt(column.back())->GameObject());
            // Screen y grows downwards, so the exposed card's bottom edge must not exceed the
            // bar's top edge, give or take half a pixel.
            EXPECT_LE(exposed.y + exposed.h, barTop + 0.5f)
                << "a column of " << column.size() << " runs under the bar";
        }
    }
}

// Runs each test above once per phone. CaseName turns the description into the test's suffix,
// which GoogleTest requires to be unique and free of spaces and punctuation, so a new entry needs
// its own wording.
INSTANTIATE_TEST_SUITE_P(
    Phones, ThumbSweepTest,
    ::testing::Values(Phone{"360x640 at 2", 360, 640, 2},
                      Phone{"360x640 at 3 with a notch", 360, 640, 3, {47, 0, 34, 0}},
                      Phone{"640x360 at 2", 640, 360, 2},
                      Phone{"640x360 at 3 with a notch", 640, 360, 3, {0, 47, 0, 47}},
                      Phone{"640x360 at 2 with a notch and a home bar", 640, 360, 2, {0, 47, 21, 47}},
                      Phone{"390x844 at 3 with a notch", 390, 844, 3, {47, 0, 34, 0}},
                      Phone{"844x390 at 3 with a notch and a home bar", 844, 390, 3, {0, 47, 21, 47}},
                      Phone{"768x1024 at 2 with a status bar", 768, 1024, 2, {24, 0, 20, 0}}),
    [](const ::testing::TestParamInfo<Phone>& phone) { return CaseName(phone.param.what); });

}  // namespace
}  // namespace velmora
