#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/WallClock.h"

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
    /// Schedules the reminder for the next `hr`:00:00 of the local calendar, the delay being the
    /// seconds that pass until then (an hour more or less over a change of the clocks).
    void SetNotif(int hr);
    /// The next `hr`:00:00 of the local calendar after `now`; the next day's at exactly `hr`:00:00.
    static LocalDateTime NextHour(const LocalDateTime& now, int hr);
};

}  // namespace velmora
