/*
 * Shows and hides the menu sheet, keeps it fitted above the bar while it is active, and wraps
 * button actions so that the sheet closes before they run.
 */
#include "ui/MenuSheetScript.h"

#include <algorithm>
#include <utility>

#include "cards/SoundManagerScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

void MenuSheetScript::MenuFn() {
    MasterScript::Instance()->Sounds().PlayClickSound();
    GameObject().SetActive(true);
    // Fitted at once, so the sheet doesn't appear with a stale size or place.
    Update();
}

void MenuSheetScript::Close() {
    GameObject().SetActive(false);
}

void MenuSheetScript::Update() {
    if (!sheet || !bar) return;
    const Engine& engine = GetEngine();
    const Screen& screen = engine.GetScreen();
    const float canvasWidth = engine.GetCanvas().SizeInUnits(screen.SafeWidth(), screen.SafeHeight()).x;
    // On a canvas 720 wide, a sheet of 800 is capped at (720 - 32) / 800 = 0.86.
    const float scale = std::min(engine.ThumbScale(), (canvasWidth - 2 * GAP) / sheet->sizeDelta.x);
    sheet->localScale = {scale, scale, 1};
    sheet->localPosition.y =
        bar->RectSize().y + GAP + static_cast<float>(screen.insets.bottom) / engine.UnitPixels();
}

bool MenuSheetScript::IsOpen() const {
    return GameObject().ActiveSelf();
}

std::function<void()> MenuSheetScript::Command(std::function<void()> command) {
    // The action holds `this`, so it must not outlive the script.
    return [this, command = std::move(command)] {
        Close();
        command();
    };
}

}  // namespace velmora
