#include "ui/MenuSheetScript.h"

#include <utility>

#include "cards/SoundManagerScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"

namespace velmora {

void MenuSheetScript::MenuFn() {
    MasterScript::Instance()->Sounds().PlayClickSound();
    GameObject().SetActive(true);
}

void MenuSheetScript::Close() {
    GameObject().SetActive(false);
}

bool MenuSheetScript::IsOpen() const {
    return GameObject().ActiveSelf();
}

std::function<void()> MenuSheetScript::Command(std::function<void()> command) {
    return [this, command = std::move(command)] {
        Close();
        command();
    };
}

}  // namespace velmora
