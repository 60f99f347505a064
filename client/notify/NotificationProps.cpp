/*
 * Fills an inbox row with its text and id; removal, also reachable by method name, passes that id
 * to the inbox, which does the work.
 */
#include "client/notify/NotificationProps.h"

#include "client/notify/InGameNotifications.h"

namespace lottamo {

NotificationProps::NotificationProps() {
  registerMethod("RemoveNotification", [this] { RemoveNotification(); });
}

void NotificationProps::SetNotificationData(const std::string& data, int id) {
  NotificationSubject->text = data;
  NotificationID = id;
}

void NotificationProps::RemoveNotification() {
  InGameNotificationsCs->RemoveNotification(NotificationID);
}

}  // namespace lottamo
