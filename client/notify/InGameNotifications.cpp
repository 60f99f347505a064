/*
 * Moves notices between the live channel, the stored JSON array and the rows of the panel. With
 * the panel closed, a notice is added to the stored array and raises the unread count. Opening the
 * panel loads that array into Tempdata without the expired entries, and from then on changes go to
 * Tempdata first, then to the store, then to freshly built rows. A row knows its entry only by
 * position, so rows and Tempdata must change together.
 */
#include "client/notify/InGameNotifications.h"

#include "client/net/SocketHandler.h"
#include "client/notify/NotificationProps.h"
#include "client/records/DateTimeText.h"
#include "client/session/ClientContext.h"
#include "engine/core/Wiring.h"

namespace lottamo {

namespace {

// A notice as an object: the object itself, or one read from JSON text; nothing otherwise.
std::optional<Json> noticeOf(const Json& payload) {
  if (payload.is_object())
    return payload;
  if (!payload.is_string())
    return std::nullopt;
  // With false as the last argument, unreadable text gives a discarded value instead of an
  // exception, and that value fails the object test below.
  Json parsed = Json::parse(payload.get<std::string>(), nullptr, false);
  if (parsed.is_object())
    return parsed;
  return std::nullopt;
}

// Keeps the newest `cap` entries.
void capInbox(Json& inbox, std::size_t cap) {
  // The oldest entries are at the front: with 53 entries and a cap of 50, the first 3 go.
  if (inbox.size() > cap)
    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(inbox.size() - cap));
}

}  // namespace

InGameNotifications::InGameNotifications() {
  registerMethod("OnOpenNotificationPanel", [this] { OnOpenNotificationPanel(); });
  registerMethod("OnCloseNotificationPanel", [this] { OnCloseNotificationPanel(); });
  // RebuildList invokes this one by name, so the text here and there must match.
  registerMethod("NotificationScrollRectset", [this] { NotificationScrollRectset(); });
}

void InGameNotifications::checkConnections(engine::WiringReport& report) const {
  if (!NotificationPrefab)
    report.fault(*this, "prefab 'NotificationPrefab' is not set");
}

void InGameNotifications::Start() {
  // The count goes on from the stored one, so a notice after a restart adds to it.
  NotificationCounter = context(*this).store->getInt(kIndexKey, 0);
  showBadge();
  socketHandler->setEventHandler("InGameNotification", [this](const JsonView& notice) {
    ReceiveNotification(notice.toJson());
  });
}

void InGameNotifications::showBadge() {
  NotificationCounterText->text =
      NotificationCounter != 0 ? std::to_string(NotificationCounter) : "";
  NotificationBadge->SetActive(NotificationCounter != 0);
}

bool InGameNotifications::panelOpen() const {
  return NotificationPanel->activeSelf();
}

Json InGameNotifications::storedInbox() const {
  // Stored text that is unreadable or not an array counts as an empty inbox, and the next write
  // replaces it.
  Json inbox = Json::parse(context(*this).store->getString(kInboxKey, "[]"), nullptr, false);
  return inbox.is_array() ? inbox : Json::array();
}

void InGameNotifications::writeInbox(const Json& inbox) {
  auto& store = *context(*this).store;
  store.setString(kInboxKey, inbox.dump());
  store.flush();
}

void InGameNotifications::ReceiveNotification(const Json& payload) {
  auto notice = noticeOf(payload);
  if (!notice) {
    context(*this).log->info("in-game notification that is not a JSON object dropped");
    return;
  }
  // Both tests are needed: Tempdata stays filled after the panel closes, and by then it may lack
  // notices that went only to the store.
  if (panelOpen() && Tempdata) {
    Tempdata->push_back(*notice);
    capInbox(*Tempdata, kMaxEntries);
    writeInbox(*Tempdata);
    RebuildList();
    return;
  }
  // Counts arrivals, not entries, so it can rise above kMaxEntries.
  ++NotificationCounter;
  showBadge();
  Json inbox = storedInbox();
  inbox.push_back(*notice);
  capInbox(inbox, kMaxEntries);
  writeInbox(inbox);
  auto& store = *context(*this).store;
  store.setInt(kIndexKey, NotificationCounter);
  store.flush();
}

bool InGameNotifications::CheckExpiryDate(const std::string& expiry) const {
  auto& clock = *context(*this).clock;
  auto parsed = parseDateTime(expiry);
  // Without a readable expiry a notice stays until dismissed.
  if (!parsed)
    return false;
  // Strictly earlier: a notice that expires at this very moment is still kept.
  return parsed->asLocal(clock) < localNow(clock);
}

void InGameNotifications::OnOpenNotificationPanel() {
  NotificationCounter = 0;
  showBadge();
  Json kept = Json::array();
  for (const auto& entry : storedInbox())
    if (!(entry.is_object() && CheckExpiryDate(jsonread::text(entry, "expiry"))))
      kept.push_back(entry);
  Tempdata = std::move(kept);
  // Saves the filtered list, so expired notices leave the store as well.
  writeInbox(*Tempdata);
  NotificationPanel->SetActive(true);
  RebuildList();
  auto& store = *context(*this).store;
  store.setInt(kIndexKey, 0);
  store.flush();
}

void InGameNotifications::RebuildList() {
  auto& ctx = context(*this);
  NotificationPanel->SetActive(true);
  for (const auto& child : NotificationContainer->children()) {
    // Destroyed rows stay among the children until the frame ends, so a second rebuild in the same
    // frame meets them again.
    if (child->name() == "null" || child->destroyed())
      continue;
    child->SetActive(false);  // gone from the list at once, destroyed at the frame's end
    world().destroy(*child);
  }
  const bool any = Tempdata && !Tempdata->empty();
  NoNotificationObject->SetActive(!any);
  if (any) {
    // The row's index in Tempdata, which is what RemoveNotification takes.
    int position = 0;
    for (const auto& entry : *Tempdata) {
      auto& row = NotificationPrefab.instantiate(world(), *NotificationContainer);
      ctx.log->debug("------------------------->>" + jsonread::text(entry, "subject"));
      if (auto* props = row.getComponent<NotificationProps>())
        props->SetNotificationData(jsonread::text(entry, "message"), position);
      ++position;
    }
  }
  Invoke("NotificationScrollRectset", kScrollDelaySeconds);
}

void InGameNotifications::NotificationScrollRectset() {
  NotificationScrollrect->setVerticalNormalizedPosition(1.0f);
}

void InGameNotifications::RemoveNotification(int index) {
  context(*this).log->debug("------------remove this notification with this id > " +
                            std::to_string(index));
  // Nothing is loaded before the first opening, and an index past the end can come from a row that
  // is already outdated.
  if (!Tempdata || index < 0 || index >= static_cast<int>(Tempdata->size()))
    return;
  Tempdata->erase(Tempdata->begin() + index);
  writeInbox(*Tempdata);
  // Every later entry has moved up by one, so the rows need new positions.
  RebuildList();
}

void InGameNotifications::forgetPlayer() {
  NotificationCounter = 0;
  showBadge();
  if (!panelOpen()) {
    Tempdata.reset();
    return;
  }
  // Empty rather than absent, because ReceiveNotification lists a notice in the open panel only
  // when Tempdata is present.
  Tempdata = Json::array();
  RebuildList();
}

void InGameNotifications::OnCloseNotificationPanel() {
  if (Tempdata)
    writeInbox(*Tempdata);
  NotificationPanel->SetActive(false);
}

}  // namespace lottamo
