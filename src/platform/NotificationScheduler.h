#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/WallClock.h"

namespace velmora {

/// One local notification as the game asks for it.
struct Notification {
    std::string title;
    std::string message;
    Color smallIconColor{};
    std::string smallIcon;  ///< a name of the platform's small icons ("bell")
    std::string largeIcon;  ///< a name of the platform's large icons ("app": the application's own)
};

/// A notification waiting for its moment.
struct ScheduledNotification {
    Notification notification;
    double delaySeconds = 0;
    LocalDateTime due{};
};

/// The local-notification scheduler: schedule one notification after a delay, cancel all that
/// the application has scheduled. The base keeps what is pending and hands a notification
/// whose moment has come to Deliver, which a back-end overrides to show it.
class NotificationScheduler {
public:
    explicit NotificationScheduler(const WallClock& wall) : _wall(wall) {}
    virtual ~NotificationScheduler() = default;

    void Schedule(const Notification& notification, double delaySeconds);
    void CancelAll();
    const std::vector<ScheduledNotification>& Pending() const { return _pending; }
    /// Delivers every pending notification that is due at the wall clock's now.
    void DeliverDue();
    /// How many notifications have been delivered so far.
    int DeliveredCount() const { return _delivered; }

    /// Whether the system lets the game show reminders now; here it always does.
    virtual bool Allowed() const { return true; }
    /// Asks the player's leave to show reminders, the system's own question where it has one;
    /// `answer` runs with the outcome on the main thread, here at once.
    virtual void AskLeave(std::function<void(bool granted)> answer) { answer(Allowed()); }

protected:
    virtual void Deliver(const Notification& /*notification*/) {}

private:
    const WallClock& _wall;
    std::vector<ScheduledNotification> _pending;
    int _delivered = 0;
};

}  // namespace velmora
