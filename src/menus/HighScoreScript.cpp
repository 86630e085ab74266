/*
 * Copies the master's score list into fixed text rows, and empties that list on request.
 */
#include "menus/HighScoreScript.h"

#include <string>

#include "cards/SoundManagerScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"

namespace velmora {

namespace {

void SetText(Object* target, const std::string& value) {
    if (target && target->text) target->text->value = value;
}

}  // namespace

void HighScoreScript::SetVals() {
    const auto& list = MasterScript::Instance()->highscoreList.list;
    for (std::size_t r = 0; r < ROWS; ++r) {
        // With two entries, rows 0 and 1 are filled and rows 2 to 5 get placeholders.
        const bool filled = r < list.size();
        SetText(LeftTxt[r], filled ? std::to_string(list[r].score) : "--");
        SetText(RightTxt[r], filled ? list[r].date : "-- --");
    }
}

void HighScoreScript::ResetListener() {
    MasterScript& master = *MasterScript::Instance();
    master.Sounds().PlayClickSound();
    master.RemoveExtraItems(0);
    // The rows are redrawn only after the list has been cut.
    SetVals();
}

}  // namespace velmora
