#include "menus/GlobalTimeScript.h"

#include <limits>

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
        auto& store = GetEngine().Store();
        const int seconds = store.GetInt(PreferenceKeys::GLOBAL_TIME, 0);
        // A counter stops at the largest value it holds rather than wrapping.
        if (seconds < std::numeric_limits<int>::max()) store.SetInt(PreferenceKeys::GLOBAL_TIME, seconds + 1);
    }
}

}  // namespace velmora
