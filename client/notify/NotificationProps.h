#pragma once
// One row of the notification inbox: the notice's message and its dismiss button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class InGameNotifications;

class NotificationProps : public engine::Component {
 public:
  int NotificationID = -1;  // the row's position in the inbox
  engine::Required<engine::Text> NotificationSubject{this, "NotificationSubject"};
  engine::Required<engine::GameObject> RemoveBtn{this, "RemoveBtn"};
  engine::Required<InGameNotifications> InGameNotificationsCs{this, "InGameNotificationsCs"};

  NotificationProps();

  void SetNotificationData(const std::string& data, int id);
  void RemoveNotification();
};

}  // namespace lottamo
