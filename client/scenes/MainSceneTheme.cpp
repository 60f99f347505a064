// The places the theme skins and the seasonal decoration: "ThemeManager" and what its sprite
// keys are put on, found by their paths once the rest of the scene is built.
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/media/SoundManager.h"
#include "client/media/ThemeManager.h"
#include "client/net/SocketHandler.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"

namespace lottamo::scene {

namespace {

// Key -> paths under the canvas whose picture it replaces.
struct Skinned {
  const char* key;
  std::vector<const char*> paths;
};

const std::vector<Skinned>& skinnedPlaces() {
  static const std::vector<Skinned> places = {
      {"mainBg", {"GameLobby", "GameLobby/LoadingTitle", "LoginChoice", "GameTitle"}},
      {"GameLobbyTopBar", {"GameLobby/AccountBar"}},
      {"G_ticket_window", {"GamePage", "TicketPage"}},
      {"G__previous_calls_BG", {"GamePage/Board"}},
      {"G_HomeBtn", {"GamePage/TopBar/GameBackButton"}},
      {"CommenWindow", {"ExitPanel/Card", "ProfileEditor/Card", "GameLobby/RealGameAd"}},
      {"ticketPurchaseTopBanner", {"TicketPage/MakerBanner"}},
      {"CommenBtn", {"TicketPage/BuyButton"}},
      {"MenuButtons", {"SideMenu/Scroll/Content/EditProfile"}},
  };
  return places;
}

}  // namespace

void buildTheme(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  auto& object = world.createObject("ThemeManager", &root);
  auto& manager = object.addComponent<ThemeManager>();
  manager.theme = &themeOf(world);
  manager.gameLobby = parts.lobbyWindow;
  manager.GameBgSource = parts.sounds->MainGameBg.get();
  parts.socket->setEventHandler("Theme",
                                [&manager](const JsonView& e) { manager.GameTheme(e.toJson()); });

  auto& canvas = *parts.canvas;
  // A place the table names that the scene lacks is a fault of the table, never skipped.
  for (const auto& [key, paths] : skinnedPlaces())
    for (const char* path : paths) {
      auto* place = canvas.findChild(path);
      auto* picture = place ? place->getComponent<engine::Image>() : nullptr;
      if (!picture)
        throw std::logic_error(std::string("no picture for the theme's ") + key + " at " + path);
      manager.skin(key, *picture);
    }
  for (auto* tile : parts.lobby->normalGame_cards)
    manager.skin("GameTileInactive", *tile->background);

  // A snowman at the end of the real-prize row's title, clear of the tiles, the account bar and
  // the free-coins mark that ends it.
  const auto* title =
      parts.lobbyWindow->findChild("RealTitle")->getComponent<engine::RectTransform>();
  const float middle = (title->anchorMin.y + title->anchorMax.y) / 2;
  auto& snowman = box(world, *parts.lobbyWindow, "Sanata",
                      {parts.layout.lobbyRowsRight * 0.62f, middle}, {44, 56}, false);
  auto& picture = image(snowman, "xmas_snowman");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  manager.Sanata = &snowman;
}

}  // namespace lottamo::scene
