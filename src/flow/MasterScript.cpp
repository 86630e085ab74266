#include "flow/MasterScript.h"

#include <algorithm>
#include <cmath>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameHistory.h"
#include "flow/GameScript.h"
#include "flow/SingleInstance.h"
#include "platform/Engine.h"
#include "ui/BackgroundScript.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/BottomBarWidthScript.h"
#include "ui/BottomPlaceAlignmentScript.h"
#include "ui/GameOrientationHandle.h"
#include "ui/HelpOrientationHandle.h"
#include "ui/SceneScript.h"
#include "ui/TopPlaceAlignmentScript.h"

namespace velmora {

MasterScript::~MasterScript() {
    SingleInstance::Release(_instance, this);
}

void MasterScript::Awake() {
    SingleInstance::Claim(_instance, this);
}

void MasterScript::Start() {
    if (_instance != this) return;
    LoadHighScores();
    CheckGameHistory();
}

namespace {

// A list of thousands of bad entries would flood the log; the count says the rest.
constexpr std::size_t MAX_LOGGED_PROBLEMS = 5;

void LogProblems(Log& log, std::string_view key, const std::vector<std::string>& problems) {
    const std::string prefix = std::string(key) + ": ";
    for (std::size_t i = 0; i < problems.size() && i < MAX_LOGGED_PROBLEMS; ++i)
        log.Write(prefix + problems[i]);
    if (problems.size() > MAX_LOGGED_PROBLEMS)
        log.Write(prefix + std::to_string(problems.size() - MAX_LOGGED_PROBLEMS) + " more problems");
}

}  // namespace

void MasterScript::LoadHighScores() {
    auto& store = GetEngine().Store();
    Log& log = GetEngine().GetLog();
    highscoreList = HighScoreList{};
    if (!store.HasKey(PreferenceKeys::HIGHEST_DATA)) return;
    std::vector<std::string> problems;
    auto loaded = HighScoreList::FromJson(store.GetString(PreferenceKeys::HIGHEST_DATA), problems);
    LogProblems(log, PreferenceKeys::HIGHEST_DATA, problems);
    bool cut = false;
    if (loaded) {
        highscoreList = std::move(*loaded);
        auto& entries = highscoreList.list;
        if (entries.size() > HighScoreList::MAX_ENTRIES) {
            // The same order as SortHighScoreList (equal scores keep their places), but fast on
            // a list of any length, so a win never sorts more than the six kept and one more.
            std::stable_sort(
                entries.begin(), entries.end(),
                [](const HighScoreData& a, const HighScoreData& b) { return a.score > b.score; });
            log.Write("HighestData held " + std::to_string(entries.size()) + " entries; keeping the best " +
                      std::to_string(HighScoreList::MAX_ENTRIES));
            entries.resize(HighScoreList::MAX_ENTRIES);
            cut = true;
        }
    } else {
        log.Write("HighestData could not be read; the high-score list starts empty");
    }
    // The list is written again at the next win or reset: keep the original first.
    if (!problems.empty() || cut) store.KeepCopyAside("its high-score list could not be kept whole");
}

void MasterScript::CheckGameHistory() {
    std::vector<std::string> problems;
    GameHistory(GetEngine().Store()).Games(problems);
    if (problems.empty()) return;
    LogProblems(GetEngine().GetLog(), PreferenceKeys::GAME_HISTORY, problems);
    // The list is written again at the end of the next game: keep the original first.
    GetEngine().Store().KeepCopyAside("its game history could not be kept whole");
}

void MasterScript::SetCardsTheme(int i) {
    // Visits the cards that exist: between two deals there are none.
    for (Card* card : Deck().cardsList) {
        if (i != 0) {
            card->SetFaces();
        } else {
            card->SetBacks();
        }
    }
}

std::string MasterScript::GetDate() const {
    return GetEngine().Wall().Now().Format('/');
}

void MasterScript::SortHighScoreList() {
    auto& entries = highscoreList.list;
    const std::size_t n = entries.size();
    // Bubble passes in which only a strictly lower score moves down, so a new entry appended last
    // stays below older equals: 50, 40 and a new 40 leave the new one third.
    for (std::size_t pass = 1; pass < n; ++pass) {
        for (std::size_t j = 0; j + 1 < n; ++j) {
            if (entries[j].score < entries[j + 1].score) std::swap(entries[j], entries[j + 1]);
        }
    }
}

void MasterScript::RemoveExtraItems(int maxData) {
    auto& entries = highscoreList.list;
    // A negative limit becomes 0 and empties the list; cast directly, it would turn into a huge
    // size and keep everything.
    const std::size_t keep = maxData < 0 ? 0 : static_cast<std::size_t>(maxData);
    if (entries.size() > keep) entries.resize(keep);
    auto& store = GetEngine().Store();
    // Stored even when nothing was cut, because SetHighScoreData relies on this call to save its
    // new entry. A failed save is only logged; the list in memory stays trimmed.
    store.SetString(PreferenceKeys::HIGHEST_DATA, highscoreList.ToJson());
    if (store.Save() != StoreResult::Ok)
        GetEngine().GetLog().Write("the high-score list could not be saved yet");
}

void MasterScript::SetHighScoreData(int score) {
    highscoreList.list.emplace_back(score, GetDate());
    // Sorting has to come before the trim: on a full list the new entry sits last and would
    // otherwise be dropped whatever its score.
    if (highscoreList.list.size() >= 2) SortHighScoreList();
    RemoveExtraItems(HighScoreList::MAX_ENTRIES);
}

double MasterScript::GetAR() const {
    // The layout fits the safe area, the screen inside the insets of a notch or a home bar.
    const Screen& screen = GetEngine().GetScreen();
    const float width = static_cast<float>(screen.SafeWidth());
    const float height = static_cast<float>(screen.SafeHeight());
    if (width <= 0 || height <= 0) return 1.0;
    const float ratio = height > width ? height / width : width / height;
    return std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0;
}

bool MasterScript::CardsFollowPlaces(const GameScript& game) {
    // A won game's cards rest on the foundations, so they follow the places as a game in play does.
    return game.gameState == GameState::playing || game.gameState == GameState::gamewon;
}

void MasterScript::AlignPlaceHolders(int i) {
    if (!Scenes().GamePanel || !Scenes().GamePanel->ActiveInHierarchy()) return;
    BottomPlaces().AlignPlaces(i);
    TopPlaces().AlignPlaces(i);
    GameScript* game = GameScript::Instance();
    if (!game) return;
    if (CardsFollowPlaces(*game)) {
        StartRoutine(RealignCardsLater());
    } else {
        game->RequestRealignWhenPlayable();
    }
}

void MasterScript::RealignChilds() {
    const SceneScript& scenes = Scenes();
    for (Object* panel : {scenes.SettingsPanel, scenes.ConfirmPanel, scenes.HelpPanel, scenes.StatPanel,
                          scenes.WinPanel, scenes.RatePanel, scenes.MoreGamesPanel, scenes.DealNumberPanel,
                          scenes.AdvertPanel, scenes.LeaderboardPanel}) {
        if (auto* handle = panel ? panel->GetComponent<HelpOrientationHandle>() : nullptr)
            handle->AlignObjects();
        // A whole panel, its backdrop and card, keeps its buttons a thumb wide on a squarer safe area.
        const float thumb = GetEngine().ThumbScale();
        if (panel) panel->localScale = {thumb, thumb, 1};
    }
    Background().SetTheme();
    BottomBarWidth().FixScaler();
    GameOrientation().AlignObjects();
    BottomBar().AlignBottomBar();
    AlignPlaceHolders(1);
}

Routine MasterScript::RealignCardsLater() {
    co_await Wait(0.2);
    // A new game may have cleared the cards, or play may have stopped, during the wait.
    GameScript* game = GameScript::Instance();
    if (!game) co_return;
    if (CardsFollowPlaces(*game) && !Deck().cardsList.empty()) {
        game->AlignCards(GameScript::EVERY_PILE);
    } else {
        game->RequestRealignWhenPlayable();
    }
}

}  // namespace velmora
