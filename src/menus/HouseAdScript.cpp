/*
 * Shows tips in rotation and holds one callback until the panel closes.
 */
#include "menus/HouseAdScript.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

void HouseAdScript::Open(std::function<void()> onClosed) {
    _onClosed = std::move(onClosed);
    if (!tips.empty()) {
        const Tip& tip = tips[_nextTip];
        for (std::size_t line = 0; line < tipLines.size(); ++line) {
            if (tipLines[line] && tipLines[line]->text) tipLines[line]->text->value = tip[line];
        }
        // Three tips appear as 0, 1, 2, then 0 again.
        _nextTip = (_nextTip + 1) % tips.size();
    }
    GameObject().SetActive(true);
}

void HouseAdScript::Close() {
    if (!IsOpen()) return;
    GameObject().SetActive(false);
    // Taken out before it runs, so a callback that opens the panel again keeps its new handler.
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (onClosed) onClosed();
}

bool HouseAdScript::IsOpen() const {
    return GameObject().ActiveSelf();
}

}  // namespace velmora
