/*
 * Fixes each reminder's due time when it is scheduled, then DeliverDue hands over those whose time
 * has come, in the order scheduled.
 */
#include "platform/NotificationScheduler.h"

#include <cmath>

namespace velmora {

void NotificationScheduler::Schedule(const Notification& notification, double delaySeconds) {
    // A part of a second counts as a whole one: 2.1 becomes 3.
    const auto whole = static_cast<long long>(std::ceil(delaySeconds));
    _pending.push_back({notification, delaySeconds, WallClock::After(_wall.Now(), whole)});
}

void NotificationScheduler::CancelAll() {
    _pending.clear();
}

void NotificationScheduler::DeliverDue() {
    const LocalDateTime now = _wall.Now();
    std::vector<ScheduledNotification> waiting;
    std::vector<Notification> due;
    for (auto& scheduled : _pending) {
        if (scheduled.due <= now) {
            due.push_back(std::move(scheduled.notification));
        } else {
            waiting.push_back(std::move(scheduled));
        }
    }
    // Settled before Deliver runs, so an override that calls Schedule or CancelAll does not
    // disturb the loop below.
    _pending = std::move(waiting);
    for (const Notification& notification : due) {
        ++_delivered;
        Deliver(notification);
    }
}

}  // namespace velmora
