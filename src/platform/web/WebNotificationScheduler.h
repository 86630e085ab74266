#pragma once

#include <functional>

#include "platform/NotificationScheduler.h"

namespace velmora {

/// Reminders in a browser: a notification that falls due while the page is still open in the
/// background is shown through the browser's notifications, where the player allowed them.
class WebNotificationScheduler : public NotificationScheduler {
public:
    using NotificationScheduler::NotificationScheduler;

    /// The browser's permission for the page's notifications is granted.
    bool Allowed() const override;
    /// The browser asks the player; the page hands the outcome back to `Answer`.
    void AskLeave(std::function<void(bool granted)> answer) override;
    /// The browser's answer to the last question; the waiting `answer` runs once.
    void Answer(bool granted);

protected:
    void Deliver(const Notification& notification) override;

private:
    std::function<void(bool)> _waiting;
};

}  // namespace velmora
