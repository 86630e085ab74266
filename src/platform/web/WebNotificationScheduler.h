#pragma once

#include "platform/NotificationScheduler.h"

namespace velmora {

/// Reminders in a browser: a notification that falls due while the page is still open in the
/// background is shown through the browser's notifications, where the player allowed them.
class WebNotificationScheduler : public NotificationScheduler {
public:
    using NotificationScheduler::NotificationScheduler;

protected:
    void Deliver(const Notification& notification) override;
};

}  // namespace velmora
