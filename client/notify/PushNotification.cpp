/*
 * Subscribes to the topic whenever the socket goes from closed to connected, and turns matching
 * messages into desktop notices. Start installs the message handler, and Update watches the
 * connection and calls OnTokenReceived on each rise it sees.
 */
#include "client/notify/PushNotification.h"

#include "client/net/SocketHandler.h"
#include "client/notify/DesktopNotice.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

void PushNotification::Start() {
  // The live channel is this client's push service: nothing to check before using it.
  dependencyStatus = DependencyStatus::Available;
  socketHandler->setEventHandler(kMessageEvent,
                                 [this](const JsonView& m) { OnMessageReceived(m.toJson()); });
}

void PushNotification::Update() {
  // The socket may not exist yet, which counts as not connected. Because connected_ starts false,
  // a connection already open at the first Update is subscribed too.
  const bool connected = socketHandler->socket && socketHandler->socket->isConnected();
  if (connected && !connected_)
    OnTokenReceived();
  connected_ = connected;
}

void PushNotification::OnTokenReceived() {
  Json body = Json::object();
  body["topic"] = topic;
  socketHandler->sendMessage("subscribe", body);
}

void PushNotification::unsubscribe() {
  Json body = Json::object();
  body["topic"] = topic;
  socketHandler->sendMessage("unsubscribe", body);
}

void PushNotification::OnMessageReceived(const Json& message) {
  auto& ctx = context(*this);
  if (!message.is_object() || jsonread::text(message, "topic") != topic)
    return;
  // Needs a name because `notification` below is a reference that may point at it until the
  // function ends.
  const Json empty = Json::object();
  const Json& notification = message.contains("notification") && message["notification"].is_object()
                                 ? message["notification"]
                                 : empty;
  const auto title = jsonread::text(notification, "title");
  const auto body = jsonread::text(notification, "body");
  ctx.log->debug("push message: " + title + ": " + body);
  if (message.contains("data") && message["data"].is_object()) {
    // Read as the service sends it; nothing is scheduled from it.
    [[maybe_unused]] auto timeToStart =
        textparse::toInt64(jsonread::text(message["data"], "timeToStart"));
  }
  // A message with neither title nor body, such as one carrying just data, shows nothing.
  if (title.empty() && body.empty())
    return;
  showDesktopNotice(*this, "topic", {"Lottamo", title, body, ""});
}

}  // namespace lottamo
