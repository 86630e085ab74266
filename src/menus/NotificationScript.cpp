#include "menus/NotificationScript.h"

#include "cards/PreferenceKeys.h"
#include "platform/Engine.h"

namespace velmora {

void NotificationScript::OnEnable() {
    GetEngine().Notifications().CancelAll();
}

void NotificationScript::OnApplicationPause(bool paused) {
    if (!paused) {
        GetEngine().Notifications().CancelAll();
        return;
    }
    if (GetEngine().Store().GetInt(PreferenceKeys::NOTIF, 1) == 1) SetNotif(REMINDER_HOUR);
}

LocalDateTime NotificationScript::NextHour(const LocalDateTime& now, int hr) {
    LocalDateTime target = now;
    target.hour = hr;
    target.minute = 0;
    target.second = 0;
    // A calendar day on: the same hour tomorrow, however long the night between.
    return now.hour < hr ? target : target.PlusSeconds(86400);
}

void NotificationScript::SetNotif(int hr) {
    const WallClock& wall = GetEngine().Wall();
    const LocalDateTime target = NextHour(wall.Now(), hr);
    // The delay handed over is measured from a second reading of the clock, to the fixed target.
    const long long delay = WallClock::ElapsedSeconds(wall.Now(), target);
    const Notification reminder{title, content, Color{0, 0, 1, 1}, "bell", "app"};
    GetEngine().Notifications().Schedule(reminder, static_cast<double>(delay));
}

}  // namespace velmora
