#pragma once
// The notification inbox, on "GameNotification" in the lobby: notices the server pushes over the
// live channel ("InGameNotification"), kept in the store ("LMNotification", a JSON array of the
// notices as received) with the unread count on the bell's badge ("LMNotificationIndex"). The
// panel lists them, each with a dismiss button; a notice whose "expiry" has passed is dropped
// when the panel opens.
//
// The store always holds what the panel shows: notices received and dismissed while it is open
// are written at once, so quitting with the panel open loses nothing, and the unread count goes
// on from the stored one across runs. Only JSON objects are taken, and the inbox keeps the
// newest kMaxEntries. Another player signing in here or this one signing out empties it.
#include <optional>
#include <string>

#include "client/account/PlayerBoundView.h"
#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class SocketHandler;

class InGameNotifications : public engine::Component, public PlayerBoundView {
 public:
  static constexpr const char* kInboxKey = "LMNotification";
  static constexpr const char* kIndexKey = "LMNotificationIndex";
  static constexpr std::size_t kMaxEntries = 50;
  static constexpr double kScrollDelaySeconds = 0.2;

  // The inbox while the panel is or was open; absent before the first opening.
  std::optional<Json> Tempdata;
  std::int64_t NotificationCounter = 0;
  engine::Required<engine::Text> NotificationCounterText{this, "NotificationCounterText"};
  // The badge the count sits on; shown only while there is something unread.
  engine::Required<engine::GameObject> NotificationBadge{this, "NotificationBadge"};
  engine::Required<engine::GameObject> NotificationPanel{this, "NotificationPanel"};
  engine::Required<engine::GameObject> NotificationContainer{this, "NotificationContainer"};
  // A row: a NotificationProps with its text and its dismiss button.
  engine::Prefab NotificationPrefab;
  engine::Required<engine::GameObject> NoNotificationObject{this, "NoNotificationObject"};
  engine::Required<engine::ScrollRect> NotificationScrollrect{this, "NotificationScrollrect"};
  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};

  InGameNotifications();

  void Start() override;
  void checkConnections(engine::WiringReport& report) const override;

  // A notice as the live channel delivers it: an object, or JSON text of one.
  void ReceiveNotification(const Json& notification);
  void OnOpenNotificationPanel();
  void OnCloseNotificationPanel();
  void RemoveNotification(int index);
  // True when `expiry` reads as a date-time (device local time) earlier than now.
  bool CheckExpiryDate(const std::string& expiry) const;
  void NotificationScrollRectset();
  // The notices and the count were the previous player's; their stored copies are gone already.
  void forgetPlayer() override;

 private:
  bool panelOpen() const;
  Json storedInbox() const;
  void writeInbox(const Json& inbox);
  void showBadge();
  void RebuildList();
};

}  // namespace lottamo
