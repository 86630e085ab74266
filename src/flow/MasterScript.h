#pragma once

#include <cassert>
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

/// The registry: every manager of the table scene, reached through MasterScript::Instance().
/// What is set when: the scene's loading (TableScene::Load) sets every manager field and
/// PlaceHolders before any component's Awake runs, and they stay valid for the scene's life (the
/// scene destroys its managers only with the registry). So the accessors below return
/// references, and a component reaches a manager through them without checking it; a field is
/// read as a pointer only where the scene may still be loading or already gone. The registry
/// also keeps the high-score list for the run.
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
    /// The two rows of places: child 0 the top row (foundations, then free cells), child 1 the columns.
    Object* PlaceHolders = nullptr;

    // The managers the scene's loading set (see above).
    SceneScript& Scenes() const { return Set(_sceneHandle); }
    GameOrientationHandle& GameOrientation() const { return Set(_gameOrientationHandle); }
    TopPlaceAlignmentScript& TopPlaces() const { return Set(_topPlaceHandle); }
    BottomPlaceAlignmentScript& BottomPlaces() const { return Set(_bottomPlaceHandle); }
    BottomBarWidthScript& BottomBarWidth() const { return Set(_bottombarWidthHandle); }
    DeckManager& Deck() const { return Set(_deckManager); }
    CreateCardsScript& CardsCreation() const { return Set(_cardsCreation); }
    RandomnessScript& Randomness() const { return Set(_randomManager); }
    CardMatchScript& CardMatch() const { return Set(_cardMatchHandle); }
    TrailCardScript& Trail() const { return Set(_trailHandle); }
    BackgroundScript& Background() const { return Set(_backgroundScript); }
    BottomBarManagerScript& BottomBar() const { return Set(_bottomBarHandle); }
    SoundManagerScript& Sounds() const { return Set(_soundHandle); }
    HintScript& Hint() const { return Set(_hintHandle); }
    AdManagerScript& Ads() const { return Set(_adHandle); }
    GPGSScript& Leaderboard() const { return Set(_gpgsHandle); }
    Object& Places() const { return Set(PlaceHolders); }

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
    template <class Manager>
    static Manager& Set(Manager* field) {
        assert(field && "a manager of the registry is unset: TableScene::Load sets them all");
        return *field;
    }

    void LoadHighScores();
    /// Logs the games of the history that cannot be read, once a run, and keeps the store's
    /// file aside before they are written over.
    void CheckGameHistory();
    Routine RealignCardsLater();
    static bool CardsFollowPlaces(const GameScript& game);

    static inline MasterScript* _instance = nullptr;
};

}  // namespace velmora
