#pragma once
// The components one main scene is wired from, gathered while its parts are built so the
// wiring step can connect them. Internal to the scene builder.
#include <string>
#include <vector>

#include "client/scenes/SceneLayout.h"
#include "client/scenes/SceneWidgets.h"
#include "engine/core/World.h"

namespace lottamo {
class BackbuttonController;
class FaceBookManager;
class GameLobbyUiManager;
class GamePageTicketUiManager;
class GamePanelManagement;
class KeyboardPlay;
class PlayAssist;
class RecentBingoCallTable;
class GameSchedule;
class GiftBoxManager;
class GlobalImageHandler;
class GoogleLogin;
class LoginManager;
class NetworkManager;
class PersistentData;
class PlaceHolderAnimation;
class SocketHandler;
class SoundManager;
class TicketPurchaseController;
class Toaster;
class UserDataManagement;
class Veltrona;
class WebService;
}  // namespace lottamo

namespace engine {
class ScrollRect;
}  // namespace engine

namespace lottamo::scene {

// An entry of the side menu: the menu's row `row` ("Sound", "Tutorials", ...) becomes a button
// bound to `method` of `target`. A feature that is built registers its entries; rows that no
// feature registered stay hidden.
struct MenuEntry {
  std::string row;
  engine::Component* target = nullptr;
  std::string method;
};

struct MainSceneParts {
  SceneLayout layout;
  engine::GameObject* canvas = nullptr;

  SocketHandler* socket = nullptr;
  GameSchedule* schedule = nullptr;
  PersistentData* persistentData = nullptr;
  GlobalImageHandler* images = nullptr;
  SoundManager* sounds = nullptr;
  WebService* webService = nullptr;
  TicketPurchaseController* tickets = nullptr;
  GamePageTicketUiManager* gamePage = nullptr;
  GiftBoxManager* gifts = nullptr;  // "Gift"

  GameLobbyUiManager* lobby = nullptr;
  GamePanelManagement* panels = nullptr;
  NetworkManager* network = nullptr;
  BackbuttonController* back = nullptr;
  Toaster* toaster = nullptr;
  LoginManager* login = nullptr;
  UserDataManagement* profile = nullptr;
  PlaceHolderAnimation* placeholders = nullptr;
  FaceBookManager* facebook = nullptr;
  GoogleLogin* google = nullptr;
  Veltrona* about = nullptr;

  engine::GameObject* lobbyWindow = nullptr;
  engine::GameObject* loginChoice = nullptr;
  engine::GameObject* menu = nullptr;
  PlayAssist* assist = nullptr;
  KeyboardPlay* keyboard = nullptr;
  RecentBingoCallTable* board = nullptr;
  engine::ScrollRect* classicRow = nullptr;
  engine::ScrollRect* realRow = nullptr;
  std::vector<MenuEntry> menuEntries;
};

// A modal window over the canvas (SceneWidgets' dialog), its card at `wide` on a landscape screen
// and moved on one held upright so that it keeps its shape (inDialog).
engine::GameObject& dialog(engine::World& world, MainSceneParts& parts, const std::string& name,
                           Anchors wide);

// "socket" and "WebServices".
void buildServices(engine::World& world, engine::GameObject& root, MainSceneParts& parts);
// The lobby window with its account bar, rows of tiles, placeholders and loading title.
void buildLobbyWindow(engine::World& world, MainSceneParts& parts);
// The side menu and the profile editor.
void buildMenuAndProfile(engine::World& world, MainSceneParts& parts);
// The sign-in choice, the pages to come, the toast, the version notice and exit question.
void buildWindows(engine::World& world, MainSceneParts& parts);
// The game page's content, the result panels and the live game events on "socket"; built once
// the panels, the lobby and the back key exist, and before the ticket page, which finds it.
void buildGamePage(engine::World& world, MainSceneParts& parts);
// The ticket page's content, "TicketController" and the bought-ticket counts on the tiles;
// built once the lobby, the panels and the game page exist.
void buildTicketPage(engine::World& world, engine::GameObject& root, MainSceneParts& parts);
// The reminder, the broadcast topic and the notification inbox with its bell; built once the
// lobby's parts are wired.
void buildNotifications(engine::World& world, MainSceneParts& parts);
// "Ads" with the banner, the interstitial, the rewarded video and the low-coin indicator, and the
// switches on the panels; built once every page and dialog exists.
void buildAds(engine::World& world, engine::GameObject& root, MainSceneParts& parts);
// The posters' slider on the ticket page.
void buildPosterSlider(engine::World& world, MainSceneParts& parts);
// "ThemeManager" and the places its sprites skin; built once every other part exists.
void buildTheme(engine::World& world, engine::GameObject& root, MainSceneParts& parts);
// The support corner: the about panel with its pages and rating prompt, the feedback form and
// the tutorial, entered from the side menu; built after the menu and before the loaders.
void buildSupport(engine::World& world, MainSceneParts& parts);
// Sharing from the win panel, the triple-win challenge and its preview, and the share toast;
// built last, over the game page.
void buildSharing(engine::World& world, MainSceneParts& parts);
// Loaders, the no-network indicator and the title overlay, drawn over everything.
void buildOverlays(engine::World& world, MainSceneParts& parts);
// "Gift", before the result panels that lead to it.
void buildWalletServices(engine::World& world, engine::GameObject& root, MainSceneParts& parts);
// The wallet in the account bar and its windows over the lobby; built last, so its flights are
// drawn over the lobby's windows.
void buildWallet(engine::World& world, MainSceneParts& parts);
// The Facebook and Google sign-ins' questions, loaders, success panel and sign-out controls;
// built last, once every window they show or hide exists.
void buildSignIn(engine::World& world, MainSceneParts& parts);
// The settings panel of the player's comforts and its menu entry; built once the game page
// exists.
void buildComfort(engine::World& world, MainSceneParts& parts);
// The side menu's entries, from what every feature registered in `parts.menuEntries`; built
// last, once every feature's panels exist.
void buildMenuEntries(engine::World& world, MainSceneParts& parts);

}  // namespace lottamo::scene
