#include "client/net/NetworkManager.h"

#include "client/session/ClientContext.h"

namespace lottamo {

NetworkManager::NetworkManager() {
  registerMethod("checkNetworkSimultaneously", [this] { checkNetworkSimultaneously(); });
}

void NetworkManager::Start() {
  InvokeRepeating("checkNetworkSimultaneously", 2, 2);
}

bool NetworkManager::deviceHasNetwork() const {
  auto& reachability = context(*this).reachability;
  return reachability && reachability->current() != engine::Reachability::none;
}

void NetworkManager::setIndicator(const char* status) {
  if (indicator)
    indicator->noNetworkIndicator(status);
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
  if (gameTitle && gameTitle->activeInHierarchy() && gameLobbyUiManagerCs)
    gameLobbyUiManagerCs->callMethod("StartLottamo");
  isApiTriggered = true;
  setIndicator("OFF");
}

}  // namespace lottamo
