#pragma once
// Watches the device's network: every 2 seconds it shows or hides the no-network indicator, and
// when the network comes back while the title still shows it starts the client again.
#include "client/net/NoNetworkIndicator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class NetworkManager : public engine::Component {
 public:
  NetworkManager();

  void Start() override;

  // Whether the device reports a usable network; also records it in isApiTriggered.
  bool isNetworkReady();
  // One poll.
  void checkNetworkSimultaneously();

  // The lobby controller is reached by its method's name: one without it is a wiring fault.
  void checkConnections(engine::WiringReport& report) const override;

  bool isApiTriggered = false;
  engine::Required<engine::GameObject> gameTitle{this, "gameTitle"};
  // The lobby controller; its "StartLottamo" runs when the network returns during start-up.
  engine::Required<engine::Component> gameLobbyUiManagerCs{this, "gameLobbyUiManagerCs"};
  static constexpr const char* kStartMethod = "StartLottamo";
  engine::Required<NoNetworkIndicator> indicator{this, "indicator"};

 private:
  bool deviceHasNetwork() const;
  void setIndicator(const char* status);
};

}  // namespace lottamo
