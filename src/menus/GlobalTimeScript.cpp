#include "menus/GlobalTimeScript.h"

#include "cards/PreferenceKeys.h"
#include "platform/Engine.h"

namespace velmora {

void GlobalTimeScript::Start() {
    StartRoutine(UpdateTime());
}

Routine GlobalTimeScript::UpdateTime() {
    // Frames stop while the application is in the background, so only running seconds count.
    while (true) {
        co_await Wait(1.0);
        GetEngine().Store().IncrementInt(PreferenceKeys::GLOBAL_TIME);
    }
}

}  // namespace velmora
