#pragma once

#include "platform/Component.h"

namespace velmora {

/// Counts the seconds the application runs in the foreground into "GlobalTime". While the game's
/// clock runs, a running second is counted on the clock's next second rather than on a wake-up of
/// its own, so that the table at rest wakes once a second: the count is never early, at most a
/// second late, and every second played is counted once (the late ones before the store is saved
/// for the background).
class GlobalTimeScript : public Component {
public:
    ~GlobalTimeScript() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    Routine UpdateTime();

private:
    /// Counts every whole running second played by now and not yet counted.
    void CountPlayedSeconds();
    /// On the clock's second: counts with it and waits anew, for a second the clock leaves uncounted.
    void CountWithClock();

    double _secondBegan = 0;  ///< game time at which the running second being played began
    RoutineId _routine = 0;
};

}  // namespace velmora
