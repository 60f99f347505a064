#pragma once
// The broadcast topic, on "socket": every client that runs subscribes to `topic` on the live
// channel (again on each connection, since the server forgets a closed one's subscriptions), and
// each topic message is shown as a desktop notification. On a phone the push service did this
// and the system showed the message; here the live channel is the push service, so the client
// shows it itself.
#include <string>

#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

namespace lottamo {

class SocketHandler;

class PushNotification : public engine::Component {
 public:
  static constexpr const char* kMessageEvent = "TopicMessage";

  enum class DependencyStatus { UnavailableOther, Available };

  std::string topic = "lottamo";
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};

  void Start() override;
  void Update() override;

  void OnTokenReceived();
  void OnMessageReceived(const Json& message);
  void unsubscribe();

 private:
  bool connected_ = false;
};

}  // namespace lottamo
