/*
 * Passes the title and message of a notification being delivered on to the page.
 */
#include "platform/web/WebNotificationScheduler.h"

#include "platform/web/PageBridge.h"

namespace velmora {

void WebNotificationScheduler::Deliver(const Notification& notification) {
    velmora_page_notify(notification.title.c_str(), notification.message.c_str());
}

}  // namespace velmora
