#include "menus/GlobalTimeScript.h"

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"

namespace velmora {

GlobalTimeScript::~GlobalTimeScript() {
    if (GameScript* game = GameScript::Instance()) game->onSecondCounted = nullptr;
}

void GlobalTimeScript::Start() {
    _secondBegan = GetEngine().Clock().Now();
    _routine = StartRoutine(UpdateTime());
    // The table's controller is made with the table, before its panel first shows.
    if (MasterScript::Instance()) GameScript::OfTable().onSecondCounted = [this] { CountWithClock(); };
}

void GlobalTimeScript::OnApplicationPause(bool paused) {
    if (paused) CountPlayedSeconds();
}

Routine GlobalTimeScript::UpdateTime() {
    // Frames stop while the application is in the background, so only running seconds count.
    while (true) {
        // While the clock counts, its next second comes first and waits this one anew.
        const GameScript* game = GameScript::Instance();
        const double overClock = game && game->ClockCounting() ? 1.0 : 0.0;
        co_await Wait(_secondBegan + 1.0 + overClock - GetEngine().Clock().Now());
        CountPlayedSeconds();
    }
}

void GlobalTimeScript::CountPlayedSeconds() {
    const double now = GetEngine().Clock().Now();
    while (now - _secondBegan >= 1.0 - GameScript::SECOND_END_TOLERANCE) {
        _secondBegan += 1.0;
        GetEngine().Store().IncrementInt(PreferenceKeys::GLOBAL_TIME);
    }
}

void GlobalTimeScript::CountWithClock() {
    if (!IsActiveAndEnabled()) return;
    CountPlayedSeconds();
    StopRoutine(_routine);
    _routine = StartRoutine(UpdateTime());
}

}  // namespace velmora
