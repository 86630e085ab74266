#pragma once

#include <string>

#include "flow/HighScoreList.h"
#include "platform/Component.h"

namespace velmora {

class AdManagerScript;
class BackgroundScript;
class BottomBarManagerScript;
class BottomBarWidthScript;
class BottomPlaceAlignmentScript;
class CardMatchScript;
class CreateCardsScript;
class DeckManager;
class GameOrientationHandle;
class GameScript;
class GPGSScript;
class HelpOrientationHandle;
class HintScript;
class Object;
class RandomnessScript;
class SceneScript;
class SoundManagerScript;
class TopPlaceAlignmentScript;
class TrailCardScript;

/// The registry: every manager of the table scene, reached as MasterScript::Instance()->_x.
/// It also keeps the high-score list for the run.
class MasterScript : public Component {
public:
    static MasterScript* Instance() { return _instance; }

    SceneScript* _sceneHandle = nullptr;
    GameOrientationHandle* _gameOrientationHandle = nullptr;
    TopPlaceAlignmentScript* _topPlaceHandle = nullptr;
    BottomPlaceAlignmentScript* _bottomPlaceHandle = nullptr;
    BottomBarWidthScript* _bottombarWidthHandle = nullptr;
    DeckManager* _deckManager = nullptr;
    CreateCardsScript* _cardsCreation = nullptr;
    RandomnessScript* _randomManager = nullptr;
    CardMatchScript* _cardMatchHandle = nullptr;
    TrailCardScript* _trailHandle = nullptr;
    BackgroundScript* _backgroundScript = nullptr;
    BottomBarManagerScript* _bottomBarHandle = nullptr;
    SoundManagerScript* _soundHandle = nullptr;
    AdManagerScript* _adHandle = nullptr;
    GPGSScript* _gpgsHandle = nullptr;
    HintScript* _hintHandle = nullptr;
    HighScoreList highscoreList;
    Object* PlaceHolders = nullptr;

    ~MasterScript() override;
    void Awake() override;
    void Start() override;

    /// Re-skins every card of the deal: faces when `i` is not 0, backs when it is.
    void SetCardsTheme(int i);

    /// The current local date and time as "yyyy/MM/dd HH:mm:ss".
    std::string GetDate() const;
    /// Sorts the list best first; equal scores keep their order.
    void SortHighScoreList();
    /// Keeps the first `maxData` entries and stores the list at once.
    void RemoveExtraItems(int maxData);
    /// Adds an entry with `score`, sorts, and keeps the best six.
    void SetHighScoreData(int score);

    /// The screen's long side over its short side, to the hundredth (half to even).
    double GetAR() const;
    /// Lays both rows of places out; cards follow 0.2 s later while the game is played.
    void AlignPlaceHolders(int i);
    /// Lays the whole screen out again for the current layout: panels, background, bar, table.
    void RealignChilds();

private:
    void LoadHighScores();
    Routine RealignCardsLater();
    static bool CardsFollowPlaces(const GameScript& game);

    static inline MasterScript* _instance = nullptr;
};

}  // namespace velmora
