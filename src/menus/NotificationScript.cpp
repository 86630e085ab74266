/*
 * Keeps a reminder scheduled only while the application is in the background. Pausing schedules
 * one if the preference allows it, and enabling or resuming cancels them all, so repeated pauses
 * do not pile up reminders.
 */
#include "menus/NotificationScript.h"

#include "flow/PreferenceKeys.h"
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

long long NotificationScript::SecondsUntilHour(int h, int m, int s, int hr) {
    // With hr 17, 15:30:20 gives 7200 - 1800 - 20 = 5380 seconds.
    if (h < hr) return (hr - h) * 3600LL - m * 60LL - s;
    // The hour has been reached, so the target is tomorrow: 18:15:00 gives 86400 - 3600 - 900 =
    // 81900 seconds.
    return 86400LL - (h - hr) * 3600LL - m * 60LL - s;
}

void NotificationScript::SetNotif(int hr) {
    const WallClock& wall = GetEngine().Wall();
    const LocalDateTime now = wall.Now();
    const LocalDateTime target = now.PlusSeconds(SecondsUntilHour(now.hour, now.minute, now.second, hr));
    // The delay handed over is measured from a second reading of the clock, to the fixed target.
    const long long delay = target.SecondsSince(wall.Now());
    const Notification reminder{title, content, Color{0, 0, 1, 1}, "bell", "app"};
    GetEngine().Notifications().Schedule(reminder, static_cast<double>(delay));
}

}  // namespace velmora
