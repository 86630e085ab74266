#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velmora {

class FileExchange;
class Object;

/// The settings' Progress page: saves the store as a progress file, and after a question loads
/// one in its place. In a browser the file is a download and a pick from the player's files,
/// and the page says whether the browser promised to keep its storage; elsewhere it is the file
/// velmora-progress.json beside the store.
class ProgressPageScript : public Component {
public:
    static constexpr const char* QUESTION_TEXT = "Load progress from a file? Yours here is kept aside.";
    static constexpr const char* SAVED_TEXT = "Saved as velmora-progress.json beside the game's store.";
    static constexpr const char* DOWNLOADED_TEXT = "Saved: the file is in your downloads.";
    static constexpr const char* SAVE_FAILED_TEXT = "The file could not be saved.";
    static constexpr const char* LOADED_TEXT = "Loaded: start the game again to play on with it.";
    static constexpr const char* KEPT_TEXT = "This browser promised to keep your progress.";
    static constexpr const char* NOT_KEPT_TEXT = "This browser may clear your progress: save it to a file.";

    /// The page over the settings card, and the card's own content it hides while it shows.
    Object* page = nullptr;
    std::vector<Object*> settingsContent;
    Object* statusTxt = nullptr;
    Object* storageTxt = nullptr;
    /// Save and Load, and the question's two answers in their place while it is asked.
    std::vector<Object*> commandButtons;
    std::vector<Object*> questionButtons;

    ~ProgressPageScript() override;
    void Awake() override;
    /// The settings open on their own content.
    void OnEnable() override;
    void OpenFn();
    void BackFn();
    void SaveFn();
    /// Asks before any file is read.
    void LoadFn();
    void LoadYesFn();
    void LoadNoFn();
    /// The text of the file the player picked.
    void TakeFile(std::string_view text, std::string_view source);

private:
    /// Where the platform cannot start the game again itself, the player is told to.
    void StartAgainOnLoadedStore();
    void ShowPage(bool shown);
    void ShowQuestion(bool asking);
    void Say(std::string_view text);
    std::string FileBesideStore() const;

    /// The engine's, which outlives the scene: the receiver is taken back from it at the end.
    FileExchange* _files = nullptr;
};

}  // namespace velmora
