// The notifications of the main scene: the reminder before a real-prize game and the broadcast
// topic beside the lobby, and the inbox with its bell on the account bar. Objects found by name:
//   "GameNotification"                    InGameNotifications, on "MainCanvas"
//   ".../AccountBar/NotificationButton"   the bell; its "Badge/Count" shows the unread count
//   "NotificationPanel"                   the inbox: "Card/Scroll/Content" holds the rows
//                                         ("NotificationRow", with "Message" and "RemoveButton"),
//                                         "Card/Empty" shows when there are none,
//                                         "Card/CloseButton"
#include "client/account/UserDataManagement.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/net/SocketHandler.h"
#include "client/notify/InGameNotifications.h"
#include "client/notify/LocalNotification.h"
#include "client/notify/NotificationProps.h"
#include "client/notify/PushNotification.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

const engine::Color kInk{0x1a, 0x1f, 0x4d, 0xff};
const engine::Color kRowPaper{236, 232, 250, 255};
// Both vertical anchors of a row sit at 0, so this is the row's whole height in canvas units, not
// an addition to a stretched one.
constexpr float kRowHeight = 84;

// One row of the inbox: the notice's message and its dismiss button.
engine::Prefab rowPrefab(engine::World& world, InGameNotifications& inbox) {
  // The builder captures the world and the inbox by reference and runs for each row made from the
  // prefab, long after this function has returned, so both must outlive the prefab.
  return engine::Prefab("NotificationRow", [&world, &inbox](engine::GameObject& row) {
    auto& rect = row.addComponent<engine::RectTransform>();
    // The anchors span the parent's full width at one height, so the size delta adds 0 to the
    // width and gives the height alone: 0 + 84.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.sizeDelta = {0, kRowHeight};
    tint(row, kRowPaper).raycastTarget = false;
    auto& props = row.addComponent<NotificationProps>();
    // Each row carries its own props, which point back to the shared inbox.
    props.InGameNotificationsCs = &inbox;
    auto& message = text(area(world, row, "Message", {0.03f, 0.08f, 0.84f, 0.92f}), "", 20,
                         engine::TextAlign::Left);
    message.color = kInk;
    props.NotificationSubject = &message;
    // Bound to this row's props rather than to the inbox, so a press arrives at the component of
    // the very row it belongs to.
    auto& remove = button(world, row, "RemoveButton", {0.86f, 0.18f, 0.97f, 0.82f},
                          "button_square_orange", "X", props, "RemoveNotification");
    remove.gameObject().getComponent<engine::Image>()->preserveAspect = true;
    props.RemoveBtn = &remove.gameObject();
  });
}

void buildBell(engine::World& world, MainSceneParts& parts, InGameNotifications& inbox) {
  // The lobby window must already hold its account bar, as the bell is built straight into it.
  auto* bar = parts.lobbyWindow->findChild("AccountBar");
  auto& bell = button(world, *bar, "NotificationButton", {0.845f, 0.15f, 0.895f, 0.85f}, "bell", "",
                      inbox, "OnOpenNotificationPanel");
  bell.gameObject().getComponent<engine::Image>()->preserveAspect = true;
  // Fractions of the bell: the badge runs from 0.55 to 1.05 across and from -0.1 to 0.45 down, so
  // it overhangs the top right corner by 5% of the width and 10% of the height.
  auto& badge = area(world, bell.gameObject(), "Badge", {0.55f, -0.1f, 1.05f, 0.45f});
  auto& dot = image(badge, "badge");
  // The badge covers part of the bell, and a tap on its picture has to reach the button beneath.
  dot.raycastTarget = false;
  dot.preserveAspect = true;
  auto& count = text(area(world, badge, "Count", {0.1f, 0.1f, 0.9f, 0.9f}), "", 16);
  count.bold = true;
  inbox.NotificationCounterText = &count;
  inbox.NotificationBadge = &badge;
}

void buildPanel(engine::World& world, MainSceneParts& parts, InGameNotifications& inbox) {
  auto& panel = dialog(world, parts, "NotificationPanel", {0.2f, 0.1f, 0.8f, 0.9f});
  // Everything below is placed in fractions of the card: title to 0.12, list from 0.14 to 0.84,
  // close button from 0.87, so none of them overlap.
  auto& card = *panel.findChild("Card");
  auto& title = text(area(world, card, "Title", {0.05f, 0.03f, 0.95f, 0.12f}), "NOTIFICATIONS", 28);
  title.bold = true;
  title.color = kInk;

  auto& view = area(world, card, "Scroll", {0.05f, 0.14f, 0.95f, 0.84f});
  auto& list = area(world, view, "Content", {0, 0, 1, 1});
  list.addComponent<engine::ListLayout>();
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  scroll.content = &list;

  // Built hidden, in the list's area but outside its content, so it is neither laid out nor
  // scrolled as a row.
  auto& empty = area(world, card, "Empty", {0.1f, 0.4f, 0.9f, 0.55f}, false);
  text(empty, "No notifications yet", 24).color = kInk;
  button(world, card, "CloseButton", {0.35f, 0.87f, 0.65f, 0.97f}, "button_orange", "CLOSE", inbox,
         "OnCloseNotificationPanel");

  inbox.NotificationPanel = &panel;
  inbox.NotificationContainer = &list;
  inbox.NoNotificationObject = &empty;
  inbox.NotificationScrollrect = &scroll;
  inbox.NotificationPrefab = rowPrefab(world, inbox);
}

}  // namespace

void buildNotifications(engine::World& world, MainSceneParts& parts) {
  auto& local = parts.canvas->addComponent<LocalNotification>();
  parts.lobby->LocalNotificationCs = &local;
  auto& push = parts.socket->gameObject().addComponent<PushNotification>();
  push.socketHandler = parts.socket;

  // A zero-sized holder that only carries the inbox component. It is separate from the panel, so
  // hiding the panel does not deactivate the inbox.
  auto& holder = area(world, *parts.canvas, "GameNotification", {0, 0, 0, 0});
  auto& inbox = holder.addComponent<InGameNotifications>();
  inbox.socketHandler = parts.socket;
  parts.profile->playerBoundViews.push_back(&inbox);
  buildBell(world, parts, inbox);
  buildPanel(world, parts, inbox);
  // Must follow buildPanel, which sets NotificationPanel; any earlier, the pointer copied into the
  // back key's windows would not be the panel.
  parts.back->gameWindows.push_back(inbox.NotificationPanel);
}

}  // namespace lottamo::scene
