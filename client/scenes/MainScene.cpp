/*
 * Builds the main scene in stages that share one MainSceneParts, in which each stage leaves
 * pointers for the later ones. Services come first, then the canvas with its controllers, then the
 * windows, and only then are the controllers pointed at each other. Pages, tiles, adverts and the
 * remaining features follow, each after the parts it reads. The order of the calls in
 * buildMainScene is therefore part of the design and not a matter of style.
 */
#include "client/scenes/MainScene.h"

#include "client/account/FaceBookManager.h"
#include "client/account/GoogleLogin.h"
#include "client/account/LoginManager.h"
#include "client/account/UserDataManagement.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameSchedule.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/media/SoundManager.h"
#include "client/net/NetworkManager.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/MainSceneSocialParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/session/ClientContext.h"
#include "client/social/Toaster.h"
#include "client/support/Veltrona.h"
#include "client/tickets/TicketPurchaseController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace lottamo::scene {

namespace {

// Puts the controllers on the one MainCanvas object, so they share its lifetime, and records them
// in parts. Their references to each other are still unset at this point; wire fills them in once
// the windows exist.
void buildCanvas(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  auto& canvas = area(world, root, "MainCanvas", {0, 0, 1, 1});
  canvas.addComponent<engine::Canvas>().referenceResolution = parts.layout.referenceResolution;
  parts.canvas = &canvas;
  parts.lobby = &canvas.addComponent<GameLobbyUiManager>();
  parts.panels = &canvas.addComponent<GamePanelManagement>();
  parts.network = &canvas.addComponent<NetworkManager>();
  parts.back = &canvas.addComponent<BackbuttonController>();
  parts.toaster = &canvas.addComponent<Toaster>();
  parts.login = &canvas.addComponent<LoginManager>();
  parts.profile = &canvas.addComponent<UserDataManagement>();
  parts.facebook = &canvas.addComponent<FaceBookManager>();
  parts.google = &canvas.addComponent<GoogleLogin>();
  parts.about = &canvas.addComponent<Veltrona>();
}

// References between the parts, once every part exists.
void wire(MainSceneParts& parts) {
  // The assignments below copy what parts, lobby and panels hold at this moment. A field filled in
  // by a later stage would not reach the copies made here.
  auto& lobby = *parts.lobby;
  auto& panels = *parts.panels;
  lobby.UserDetailWindow = parts.loginChoice;
  lobby.GameLobbyWindow = parts.lobbyWindow;
  lobby.webServiceCS = parts.webService;
  lobby.socketHandlerCs = parts.socket;
  lobby.gameScheduleCs = parts.schedule;
  lobby.NetworkManagerCs = parts.network;
  lobby.LoginManagerCs = parts.login;
  lobby.UserDataManagementCs = parts.profile;
  lobby.GamePanelManagementCs = &panels;
  lobby.PlaceHolderAnimationCs = parts.placeholders;
  lobby.GlobalImageHandlerCS = parts.images;
  lobby.PersistentDataCS = parts.persistentData;
  // The link runs both ways: the lobby was given the schedule above, and the schedule gets the
  // lobby here.
  parts.schedule->lobby = &lobby;

  panels.gameLobbyPanel = parts.lobbyWindow;
  panels.userDetails = parts.loginChoice;

  parts.network->gameTitle = lobby.gameTitle;
  parts.network->gameLobbyUiManagerCs = &lobby;
  // The network manager gets the panel manager as its indicator, so the two are tied through that
  // field alone.
  parts.network->indicator = &panels;

  auto& profile = *parts.profile;
  profile.realAd = lobby.realGameAd;
  profile.loginTypePanel = parts.loginChoice;
  profile.gameLobbyPanel = parts.lobbyWindow;
  profile.GamePanelManagementCs = &panels;
  profile.webServiceCS = parts.webService;
  // The money text is optional: a lobby window without this child leaves cashValue as it was.
  if (auto* money = parts.lobbyWindow->findChild("AccountBar/Money"))
    profile.cashValue = money->getComponent<engine::Text>();

  auto& back = *parts.back;
  back.titleScene = lobby.gameTitle;
  // Ahead of the windows that registered themselves while they were built.
  back.gameWindows.insert(back.gameWindows.begin(),
                          {profile.playerDetailPanel, lobby.versionPanel, lobby.realGameAd});
  // Kept apart from the gameWindows list, as is the loading panel.
  back.gameWindow = panels.gamePanel;
  back.loading = panels.loadingPanel;

  parts.toaster->GameLobby = parts.lobbyWindow;
  parts.toaster->soundManagerCs = parts.sounds;
  // The socket was built with the services, before the canvas and its toaster, so it can only be
  // given the toaster now.
  parts.socket->toaster = parts.toaster;

  parts.sounds->gamePanel = panels.gamePanel;
  parts.sounds->loadingPanel = panels.gamePageLoading;
  parts.sounds->gameLobby = parts.lobbyWindow;
}

// The tiles lead to the ticket page and the game page, which are built after them.
void wireTiles(MainSceneParts& parts) {
  // Takes the common base GameTileItem, so the classic and the real prize tiles get the same four
  // references from one place.
  auto wireTile = [&](GameTileItem& tile) {
    tile.GlobalImageHandlerCS = parts.images;
    tile.GamePanelManagementCs = parts.panels;
    tile.TicketPurchaseControllerCs = parts.tickets;
    tile.GameTicketManagerCs = parts.gamePage;
  };
  for (auto* tile : parts.lobby->normalGame_cards)
    wireTile(*tile);
  for (auto* tile : parts.lobby->realGame_cards)
    wireTile(*tile);
}

}  // namespace

// Parts is a local collector that ends with this call, so a builder must copy the pointers it
// needs into its components and must not keep a reference to parts itself.
void buildMainScene(engine::World& world, engine::GameObject& root, const std::string& shape) {
  MainSceneParts parts;
  // The layout has to be chosen before any builder runs: buildCanvas already takes its reference
  // resolution from it, and the adverts later place their banner by it.
  parts.layout = layoutFor(shape, context(world).device->screenSize());
  buildServices(world, root, parts);
  buildWalletServices(world, root, parts);
  buildCanvas(world, root, parts);
  buildLobbyWindow(world, parts);
  buildMenuAndProfile(world, parts);
  buildSupport(world, parts);
  buildWindows(world, parts);
  buildOverlays(world, parts);
  // Must follow the builders above, because it dereferences the lobby window, the schedule, the
  // socket and the sounds.
  wire(parts);
  buildNotifications(world, parts);
  buildGamePage(world, parts);
  buildSocial(world, parts);
  buildTicketPage(world, root, parts);
  buildComfort(world, parts);
  // Has to wait for buildGamePage and buildTicketPage, since the tiles copy the pointers to both
  // pages.
  wireTiles(parts);
  buildSharing(world, parts);
  buildTheme(world, root, parts);
  // Looks up panels by name and throws std::logic_error when one is missing, so the dialogs and
  // the game's result panels must exist by now. It also reads the ticket page's coin text and the
  // game page's cards.
  buildAds(world, root, parts);
  buildSignIn(world, parts);
  buildWallet(world, parts);
  raiseLobbyChat(parts);
  buildMenuEntries(world, parts);
  buildPosterSlider(world, parts);
}

}  // namespace lottamo::scene
