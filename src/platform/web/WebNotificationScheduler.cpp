#include "platform/web/WebNotificationScheduler.h"

#include <utility>

#include "platform/web/PageBridge.h"

namespace velmora {

void WebNotificationScheduler::Deliver(const Notification& notification) {
    velmora_page_notify(notification.title.c_str(), notification.message.c_str());
}

bool WebNotificationScheduler::Allowed() const {
    return velmora_page_notify_allowed() != 0;
}

void WebNotificationScheduler::AskLeave(std::function<void(bool granted)> answer) {
    // A question still open is answered by the browser's one answer, so only the last one waits.
    _waiting = std::move(answer);
    velmora_page_notify_ask();
}

void WebNotificationScheduler::Answer(bool granted) {
    auto waiting = std::move(_waiting);
    _waiting = nullptr;
    if (waiting) waiting(granted);
}

}  // namespace velmora
