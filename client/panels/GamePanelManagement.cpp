#include "client/panels/GamePanelManagement.h"

namespace lottamo {

namespace {

void setActive(engine::GameObject* panel, bool active) {
  if (panel)
    panel->SetActive(active);
}

}  // namespace

GamePanelManagement::GamePanelManagement() {
  // Scene buttons reach these by name.
  registerMethod("startOnGoingGame", [this] { startOnGoingGame(); });
  registerMethod("showGameLobby", [this] { showGameLobby(); });
  registerMethod("closeTicketPanel", [this] { closeTicketPanel(); });
  registerMethod("openMenu", [this] { handleMenuPanel(1); });
  registerMethod("closeMenu", [this] { handleMenuPanel(0); });
  registerMethod("openOnlinePlayers", [this] { handleOnlinePlayerPanel(1); });
  registerMethod("closeOnlinePlayers", [this] { handleOnlinePlayerPanel(0); });
  registerMethod("showPrizePanelForClaim", [this] { showPrizePanelForClaim(); });
  registerMethod("showPrizeList", [this] { showPrizeList(); });
}

void GamePanelManagement::applyStatus(engine::GameObject* panel, const std::string& status) {
  if (status == kOn)
    setActive(panel, true);
  else if (status == kOff)
    setActive(panel, false);
}

bool GamePanelManagement::shown(const engine::GameObject* panel) {
  return panel && panel->activeInHierarchy();
}

void GamePanelManagement::startOnGoingGame() {
  setActive(gameLobbyPanel, false);
  setActive(TicketPanel, false);
  setActive(loadingPanel, false);
  setActive(loadingForTicket, false);
  setActive(gamePanel, true);
}

void GamePanelManagement::showGameLobby() {
  setActive(gamePanel, false);
  setActive(gameLobbyPanel, true);
}

void GamePanelManagement::showGameLobby(int /*unused*/) {
  setActive(userDetails, false);
  setActive(gameLobbyPanel, true);
}

void GamePanelManagement::closeTicketPanel() {
  setActive(TicketPanel, false);
}

void GamePanelManagement::LoaderManager(const std::string& status) {
  // The general loader never covers the game page; the claim loader ("WIN") does.
  if (shown(gamePanel))
    return;
  applyStatus(loadingPanel, status);
}

void GamePanelManagement::LoaderManager(const std::string& status, const std::string& page) {
  if (page == kGamePage)
    onlyInGamePage(status);
  else if (page == kWin)
    onlyInGameWin(status);
}

void GamePanelManagement::ticketLoading(const std::string& status) {
  applyStatus(loadingForTicket, status);
}

void GamePanelManagement::onlyInGamePage(const std::string& status) {
  if (status != kOn && status != kOff)
    return;
  applyStatus(gamePageLoading, status);
  setActive(loadingPanel, false);
}

void GamePanelManagement::onlyInGameWin(const std::string& status) {
  applyStatus(loadingPanel, status);
}

void GamePanelManagement::showLoader(const std::string& status) {
  onlyInGameWin(status);
}

void GamePanelManagement::noNetworkIndicator(const std::string& status) {
  applyStatus(noNetworkPanel, status);
}

void GamePanelManagement::handleMenuPanel(int status) {
  if (menuPanelAnimator)
    menuPanelAnimator->SetInteger("status", status);
  setActive(menuCloseRaycaster, status == 1);
}

void GamePanelManagement::handleOnlinePlayerPanel(int status) {
  if (onlinePanelAnimator)
    onlinePanelAnimator->SetInteger("show", status);
  setActive(onlinePlayerListCloseRaycaster, status == 1);
}

void GamePanelManagement::showPrizePanelForClaim() {
  setActive(prizePanelForUserDetails, true);
}

void GamePanelManagement::showPrizeList() {
  setActive(prizeListPanel, true);
}

}  // namespace lottamo
