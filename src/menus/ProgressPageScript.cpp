/*
 * Moves the player's whole store out to a file and back in, by one of two routes picked through
 * FileExchange::HasHandlers. With handlers, saving offers the text as a file, and loading merely
 * asks for a pick whose text comes back later through the receiver set in Awake. Without them both
 * steps run at once on a path derived from the store's own. Loading starts with a question: LoadFn
 * swaps the command buttons for the two answers, and the reading begins in LoadYesFn. Results are
 * told in the single status text, unless a picked file leads to a restart.
 */
#include "menus/ProgressPageScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/MasterScript.h"
#include "flow/ProgressFile.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

namespace {

constexpr const char* DOWNLOAD_NAME = "velmora-progress.json";

void PlayClick() {
    if (MasterScript* master = MasterScript::Instance()) master->Sounds().PlayClickSound();
}

}  // namespace

ProgressPageScript::~ProgressPageScript() {
    // The receiver holds a bare pointer to this page, so a pick answered after the page is gone
    // would call into freed memory. _files is still null if Awake did not run.
    if (_files) _files->SetReceiver(nullptr);
}

void ProgressPageScript::Awake() {
    _files = &GetEngine().Files();
    _files->SetReceiver([this](const std::string& text) { TakeFile(text, "the file picked"); });
}

void ProgressPageScript::OnEnable() {
    ShowPage(false);
}

void ProgressPageScript::OpenFn() {
    PlayClick();
    ShowPage(true);
}

void ProgressPageScript::BackFn() {
    PlayClick();
    ShowPage(false);
}

void ProgressPageScript::SaveFn() {
    PlayClick();
    Engine& engine = GetEngine();
    if (engine.Files().HasHandlers()) {
        const bool offered = engine.Files().OfferFile(DOWNLOAD_NAME, engine.Store().ToReadableJson());
        Say(offered ? DOWNLOADED_TEXT : SAVE_FAILED_TEXT);
        return;
    }
    const std::string path = FileBesideStore();
    std::string problem;
    if (ProgressFile::Save(engine.Store(), path, problem)) {
        engine.GetLog().Write("progress: saved to " + path);
        Say(SAVED_TEXT);
    } else {
        engine.GetLog().Write("progress: could not save to " + path + ": " + problem);
        Say(SAVE_FAILED_TEXT);
    }
}

void ProgressPageScript::LoadFn() {
    PlayClick();
    Say(QUESTION_TEXT);
    ShowQuestion(true);
}

void ProgressPageScript::LoadNoFn() {
    PlayClick();
    Say("");
    ShowQuestion(false);
}

void ProgressPageScript::LoadYesFn() {
    PlayClick();
    // Save and Load are back and the status is blank before the pick starts, so a pick that brings
    // no answer leaves the page usable.
    ShowQuestion(false);
    Say("");
    Engine& engine = GetEngine();
    if (engine.Files().HasHandlers()) {
        engine.Files().PickFile();  // the text comes back through TakeFile
        return;
    }
    const std::string path = FileBesideStore();
    std::string problem;
    Say(ProgressFile::Load(engine.Store(), engine.GetLog(), path, problem) ? LOADED_TEXT
                                                                           : ProgressFile::REFUSED_TEXT);
}

void ProgressPageScript::TakeFile(std::string_view text, std::string_view source) {
    Engine& engine = GetEngine();
    std::string problem;
    // A refused text returns here, before any restart.
    if (!ProgressFile::Take(engine.Store(), engine.GetLog(), text, source, problem)) {
        Say(ProgressFile::REFUSED_TEXT);
        return;
    }
    StartAgainOnLoadedStore();
}

void ProgressPageScript::StartAgainOnLoadedStore() {
    if (!GetEngine().Files().Restart()) Say(LOADED_TEXT);
}

void ProgressPageScript::ShowPage(bool shown) {
    for (Object* content : settingsContent) content->SetActive(!shown);
    if (page) page->SetActive(shown);
    // Opening or leaving the page drops a question still waiting and an old status message.
    ShowQuestion(false);
    Say("");
    if (!storageTxt || !storageTxt->text) return;
    const FileExchange::Keeping keeping = GetEngine().Files().StorageKeeping();
    // With Unknown the text is hidden, so the NOT_KEPT_TEXT written next stays unseen.
    storageTxt->SetActive(keeping != FileExchange::Keeping::Unknown);
    storageTxt->text->value = keeping == FileExchange::Keeping::Promised ? KEPT_TEXT : NOT_KEPT_TEXT;
}

void ProgressPageScript::ShowQuestion(bool asking) {
    for (Object* button : commandButtons) button->SetActive(!asking);
    for (Object* button : questionButtons) button->SetActive(asking);
}

void ProgressPageScript::Say(std::string_view text) {
    if (statusTxt && statusTxt->text) statusTxt->text->value = std::string(text);
}

std::string ProgressPageScript::FileBesideStore() const {
    return ProgressFile::BesideStore(GetEngine().Store().Path());
}

}  // namespace velmora
