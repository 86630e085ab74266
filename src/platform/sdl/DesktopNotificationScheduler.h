#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/NotificationScheduler.h"

namespace velmora {

class Log;

/// Reminders on a desktop: a notification that falls due while the program still runs in the
/// background is shown through the desktop's notification service (notify-send), started with a
/// fixed argument list and no shell, so no text of the game can become part of a command.
class DesktopNotificationScheduler : public NotificationScheduler {
public:
    DesktopNotificationScheduler(const WallClock& wall, Log& log) : NotificationScheduler(wall), _log(log) {}
    ~DesktopNotificationScheduler() override;

    /// The argument list for one notification (without the program's path).
    static std::vector<std::string> Arguments(const Notification& notification);

protected:
    void Deliver(const Notification& notification) override;

private:
    void ReapFinished();

    Log& _log;
    std::vector<pid_t> _running;
};

}  // namespace velmora
