#pragma once
// The switch for the app's top-level panels (lobby, ticket page, game page) and their loading
// overlays, on "MainCanvas". Every feature goes through it rather than toggling these panels
// itself, so the rules about which loader may cover which page live in one place. It keeps no
// state beyond the panels' own active flags. It sits below every feature, which all use it; the
// result panels of a game are the game's own (GameResultPanels).
#include <string>

#include "client/net/NoNetworkIndicator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"

namespace lottamo {

class GamePanelManagement : public engine::Component, public NoNetworkIndicator {
 public:
  static constexpr const char* kOn = "ON";
  static constexpr const char* kOff = "OFF";
  static constexpr const char* kGamePage = "GAMEPAGE";
  static constexpr const char* kWin = "WIN";

  engine::Required<engine::GameObject> gameLobbyPanel{this, "gameLobbyPanel"};
  engine::Required<engine::GameObject> TicketPanel{this, "TicketPanel"};
  engine::Required<engine::GameObject> gamePanel{this, "gamePanel"};
  engine::Required<engine::GameObject> userDetails{this, "userDetails"};
  engine::Required<engine::GameObject> loadingPanel{this, "loadingPanel"};
  engine::Required<engine::GameObject> loadingForTicket{this, "loadingForTicket"};
  engine::Required<engine::GameObject> gamePageLoading{this, "gamePageLoading"};
  engine::Required<engine::GameObject> noNetworkPanel{this, "noNetworkPanel"};
  engine::Optional<engine::GameObject> prizePanelForUserDetails{this, "prizePanelForUserDetails"};
  engine::Optional<engine::GameObject> prizeListPanel{this, "prizeListPanel"};
  engine::Required<engine::Animator> menuPanelAnimator{this, "menuPanelAnimator"};
  engine::Required<engine::GameObject> menuCloseRaycaster{this, "menuCloseRaycaster"};
  engine::Optional<engine::Animator> onlinePanelAnimator{this, "onlinePanelAnimator"};
  engine::Optional<engine::GameObject> onlinePlayerListCloseRaycaster{
      this, "onlinePlayerListCloseRaycaster"};

  GamePanelManagement();

  void startOnGoingGame();
  void showGameLobby();
  void showGameLobby(int unused);
  void closeTicketPanel();
  void LoaderManager(const std::string& status);
  void LoaderManager(const std::string& status, const std::string& page);
  void ticketLoading(const std::string& status);
  void onlyInGamePage(const std::string& status);
  void onlyInGameWin(const std::string& status);
  void showLoader(const std::string& status);
  void noNetworkIndicator(const std::string& status) override;
  void handleMenuPanel(int status);
  void handleOnlinePlayerPanel(int status);
  void showPrizePanelForClaim();
  void showPrizeList();

  static bool shown(const engine::GameObject* panel);

 private:
  // Applies "ON"/"OFF" to a panel; any other word leaves it as it is.
  static void applyStatus(engine::GameObject& panel, const std::string& status);
};

}  // namespace lottamo
