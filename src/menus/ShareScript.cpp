/*
 * Hands the system a text about the current deal and, if it landed on the clipboard, shows a
 * confirmation for two seconds. ShowCopied borrows confirmTxt, keeping its own words in _ownText,
 * and RestoreText puts them back. _confirming tells whether the text is borrowed at the moment.
 */
#include "menus/ShareScript.h"

#include "cards/PreferenceKeys.h"
#include "cards/SoundManagerScript.h"
#include "flow/DealShare.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/RandomnessScript.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

void ShareScript::OnEnable() {
    RestoreText();
}

void ShareScript::ShareFn() {
    MasterScript* master = MasterScript::Instance();
    const GameScript* game = GameScript::Instance();
    if (!master || !game) return;
    master->Sounds().PlayClickSound();
    Engine& engine = GetEngine();
    const DealShare::Game shared{.deal = master->Randomness().currentDeal,
                                 .dailyDate = engine.Store().GetInt(PreferenceKeys::DAILY_DATE, 0),
                                 .moves = game->totalMoves,
                                 .seconds = game->totalTime,
                                 .won = game->gameState == GameState::gamewon};
    ShareSheet& sheet = engine.Sharing();
    const ShareSheet::Outcome outcome = sheet.Share(DealShare::Text(title, sheet.PageAddress(), shared));
    if (outcome == ShareSheet::Outcome::Copied) {
        // A second copy starts the two seconds afresh; the earlier routine, left running, would
        // take the new confirmation away too soon.
        StopAllRoutines();
        StartRoutine(ShowCopied());
    } else if (outcome == ShareSheet::Outcome::Failed) {
        engine.GetLog().Write("share: the system took no text; nothing was shared");
    }
}

Routine ShareScript::ShowCopied() {
    if (confirmTxt && confirmTxt->text) {
        // On a repeated copy the text already says "Link copied", and keeping that would lose the
        // panel's own words.
        if (!_confirming) _ownText = confirmTxt->text->value;
        _confirming = true;
        confirmTxt->text->value = COPIED_CAPTION;
    }
    co_await Wait(COPIED_SECONDS);
    RestoreText();
}

void ShareScript::RestoreText() {
    // Without the _confirming test, the first OnEnable would overwrite the caption with the still
    // empty _ownText.
    if (_confirming && confirmTxt && confirmTxt->text) confirmTxt->text->value = _ownText;
    _confirming = false;
}

}  // namespace velmora
