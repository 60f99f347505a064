#pragma once
// The switch for the app's top-level panels (lobby, ticket page, game page) and their loading
// overlays, on "MainCanvas". Every feature goes through it rather than toggling these panels
// itself, so the rules about which loader may cover which page live in one place. It keeps no
// state beyond the panels' own active flags.
#include <string>

#include "client/net/NoNetworkIndicator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"

namespace lottamo {

class GamePanelManagement : public engine::Component, public NoNetworkIndicator {
 public:
  static constexpr const char* kOn = "ON";
  static constexpr const char* kOff = "OFF";
  static constexpr const char* kGamePage = "GAMEPAGE";
  static constexpr const char* kWin = "WIN";

  engine::GameObject* gameLobbyPanle = nullptr;
  engine::GameObject* TicketPanel = nullptr;
  engine::GameObject* gamePanle = nullptr;
  engine::GameObject* userDetails = nullptr;
  engine::GameObject* loadingPanel = nullptr;
  engine::GameObject* loadingForTicket = nullptr;
  engine::GameObject* gamePageLoading = nullptr;
  engine::GameObject* noNetworkPanel = nullptr;
  engine::GameObject* prizePanelForUserDetails = nullptr;
  engine::GameObject* prizeListPanel = nullptr;
  engine::Animator* menuPanelAnimator = nullptr;
  engine::GameObject* menuCloseRaycaster = nullptr;
  engine::Animator* onlinePanelAnimator = nullptr;
  engine::GameObject* onlinePlayerListCloseRaycaster = nullptr;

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
  void showPrizePanelForClaime();
  void showPrizeList();

 private:
  // Applies "ON"/"OFF" to a panel; any other word leaves it as it is.
  static void applyStatus(engine::GameObject* panel, const std::string& status);
  static bool shown(const engine::GameObject* panel);
};

}  // namespace lottamo
