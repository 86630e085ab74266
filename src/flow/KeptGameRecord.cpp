#include "flow/KeptGameRecord.h"

#include "cards/PreferenceKeys.h"
#include "platform/Engine.h"

namespace velmora {

void KeptGameRecord::Write(Engine& engine, const std::string& text) {
    auto& store = engine.Store();
    if (!_held) store.SetString(PreferenceKeys::GAME_IN_PROGRESS, text);
    // A save that fails is the store's to report (once, and once more when it works again);
    // the game plays on with everything in memory.
    (void)store.Save();
}

std::optional<KeptGame::Reading> KeptGameRecord::Read(Engine& engine, KeptGame& kept,
                                                      std::string& problem) const {
    const auto& store = engine.Store();
    if (!store.HasKey(PreferenceKeys::GAME_IN_PROGRESS)) return std::nullopt;
    return KeptGame::Read(store.GetString(PreferenceKeys::GAME_IN_PROGRESS), kept, problem);
}

void KeptGameRecord::SetAside(Engine& engine, const std::string& problem) {
    if (engine.Store().SetValueAside(PreferenceKeys::GAME_IN_PROGRESS, problem)) return;
    _held = true;
    engine.GetLog().Write(
        "the new game is kept in memory only this run, since the damaged kept game could not be set aside");
}

void KeptGameRecord::Delete(Engine& engine) {
    if (!_held) engine.Store().DeleteKey(PreferenceKeys::GAME_IN_PROGRESS);
}

}  // namespace velmora
