#pragma once

#include <string>

#include "platform/Component.h"

namespace velmora {

/// The daily reminder: one local notification for the next 17:00 each time the application goes
/// to the background with the reminder on ("Notif"), every scheduled one cancelled when it
/// comes back and when the game starts.
class NotificationScript : public Component {
public:
    static constexpr int REMINDER_HOUR = 17;

    /// The application's display title (a setting).
    std::string title = "Velmora FreeCell";
    std::string content = "Come and play some FreeCell.";

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    /// Schedules the reminder for the next `hr`:00:00 of the local clock.
    void SetNotif(int hr);
    /// Seconds from `now` to the next `hr`:00:00; a whole day at exactly `hr`:00:00.
    static long long SecondsUntilHour(int h, int m, int s, int hr);
};

}  // namespace velmora
