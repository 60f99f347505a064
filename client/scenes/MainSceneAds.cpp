// "Ads": the adverts' values from the live channel and the low-coin check on the lobby's coins.
#include "client/ads/AdManagement.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/net/SocketHandler.h"
#include "client/scenes/MainSceneParts.h"

namespace lottamo::scene {

void buildAds(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  auto& ads = world.createObject("Ads", &root).addComponent<AdManagement>();
  ads.gamelobby_ui_coinText = parts.lobby->currentUserCoins.get();
  auto& socket = *parts.socket;
  socket.setEventHandler("VideoAdsCoins", [&ads](const Json& e) { ads.VideoAdsCoins(e); });
  socket.setEventHandler("InGameAds", [&ads](const Json& e) { ads.InGameAds(e); });
  socket.setEventHandler("TypeOfBanner", [&ads](const Json& e) { ads.typeOfBanner(e); });
}

}  // namespace lottamo::scene
