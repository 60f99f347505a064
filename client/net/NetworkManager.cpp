/*
 * Polls the device's reachability and turns it into an indicator state and at most one start of
 * the client for each return of the network. isApiTriggered links the polls: one without network
 * clears it, the first one with network sets it, and later ones then only refresh the indicator.
 */
#include "client/net/NetworkManager.h"

#include "client/session/ClientContext.h"
#include "engine/core/Wiring.h"

namespace lottamo {

NetworkManager::NetworkManager() {
  registerMethod("checkNetworkSimultaneously", [this] { checkNetworkSimultaneously(); });
}

void NetworkManager::Start() {
  InvokeRepeating("checkNetworkSimultaneously", 2, 2);
}

bool NetworkManager::deviceHasNetwork() const {
  // A context without a reachability source counts as having no network.
  auto& reachability = context(*this).reachability;
  return reachability && reachability->current() != engine::Reachability::none;
}

void NetworkManager::setIndicator(const char* status) {
  indicator->noNetworkIndicator(status);
}

void NetworkManager::checkConnections(engine::WiringReport& report) const {
  const engine::Component* lobby = gameLobbyUiManagerCs;
  if (lobby && !lobby->hasMethod(kStartMethod))
    report.fault(*this, std::string("'gameLobbyUiManagerCs' is to run '") + kStartMethod +
                            "', which " + lobby->gameObject().path() + " (" +
                            engine::typeName(*lobby) + ") does not have");
}

bool NetworkManager::isNetworkReady() {
  isApiTriggered = deviceHasNetwork();
  return isApiTriggered;
}

void NetworkManager::checkNetworkSimultaneously() {
  if (!deviceHasNetwork()) {
    setIndicator("ON");
    isApiTriggered = false;
    return;
  }
  setIndicator("OFF");
  if (isApiTriggered)
    return;
  // Once the title is gone the start-up is not repeated. The flag is set either way, so a title
  // shown later does not trigger a start until the network has been lost again.
  if (gameTitle->activeInHierarchy())
    gameLobbyUiManagerCs->callMethod(kStartMethod);
  isApiTriggered = true;
  setIndicator("OFF");
}

}  // namespace lottamo
