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
  // Rare settings events: their handlers read a copy.
  socket.setEventHandler("VideoAdsCoins",
                         [&ads](const JsonView& e) { ads.VideoAdsCoins(e.toJson()); });
  socket.setEventHandler("InGameAds", [&ads](const JsonView& e) { ads.InGameAds(e.toJson()); });
  socket.setEventHandler("TypeOfBanner",
                         [&ads](const JsonView& e) { ads.typeOfBanner(e.toJson()); });
}

}  // namespace lottamo::scene
