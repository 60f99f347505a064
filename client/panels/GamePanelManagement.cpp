/*
 * Turns scene events and status words into active flags on panels and integers on animators. Page
 * changes go through startOnGoingGame and the two showGameLobby overloads, each switching just the
 * panels it names. Loader requests arrive with "ON" or "OFF" and end in applyStatus, with the page
 * argument choosing which overlay they reach. Links declared Optional are tested before use, the
 * Required ones are used directly.
 */
#include "client/panels/GamePanelManagement.h"

namespace lottamo {

GamePanelManagement::GamePanelManagement() {
  // Scene buttons reach these by name.
  registerMethod("startOnGoingGame", [this] { startOnGoingGame(); });
  registerMethod("showGameLobby", [this] { showGameLobby(); });
  registerMethod("closeTicketPanel", [this] { closeTicketPanel(); });
  // Methods called by name take no argument here, so opening and closing are registered apart, as
  // 1 and 0.
  registerMethod("openMenu", [this] { handleMenuPanel(1); });
  registerMethod("closeMenu", [this] { handleMenuPanel(0); });
  registerMethod("openOnlinePlayers", [this] { handleOnlinePlayerPanel(1); });
  registerMethod("closeOnlinePlayers", [this] { handleOnlinePlayerPanel(0); });
  registerMethod("showPrizePanelForClaim", [this] { showPrizePanelForClaim(); });
  registerMethod("showPrizeList", [this] { showPrizeList(); });
}

void GamePanelManagement::applyStatus(engine::GameObject& panel, const std::string& status) {
  if (status == kOn)
    panel.SetActive(true);
  else if (status == kOff)
    panel.SetActive(false);
}

// Accepts null, so an optional panel the scene lacks counts as not shown.
bool GamePanelManagement::shown(const engine::GameObject* panel) {
  return panel && panel->activeInHierarchy();
}

// Clears both loaders itself, because once the game page is active LoaderManager(status) ignores
// even "OFF" and could not lower a general loader left up.
void GamePanelManagement::startOnGoingGame() {
  gameLobbyPanel->SetActive(false);
  TicketPanel->SetActive(false);
  loadingPanel->SetActive(false);
  loadingForTicket->SetActive(false);
  gamePanel->SetActive(true);
}

void GamePanelManagement::showGameLobby() {
  gamePanel->SetActive(false);
  gameLobbyPanel->SetActive(true);
}

// The number only selects this overload. It returns from the user details page and leaves the game
// page as it is, unlike the version without an argument.
void GamePanelManagement::showGameLobby(int /*unused*/) {
  userDetails->SetActive(false);
  gameLobbyPanel->SetActive(true);
}

void GamePanelManagement::closeTicketPanel() {
  TicketPanel->SetActive(false);
}

void GamePanelManagement::LoaderManager(const std::string& status) {
  // The general loader never covers the game page; the claim loader ("WIN") does.
  if (gamePanel->activeInHierarchy())
    return;
  applyStatus(*loadingPanel, status);
}

// A page name other than these two changes nothing.
void GamePanelManagement::LoaderManager(const std::string& status, const std::string& page) {
  if (page == kGamePage)
    onlyInGamePage(status);
  else if (page == kWin)
    onlyInGameWin(status);
}

void GamePanelManagement::ticketLoading(const std::string& status) {
  applyStatus(*loadingForTicket, status);
}

void GamePanelManagement::onlyInGamePage(const std::string& status) {
  // Without this check an unknown word would leave the game page's loader alone but still hide the
  // general one below.
  if (status != kOn && status != kOff)
    return;
  applyStatus(*gamePageLoading, status);
  // Hidden for "ON" and "OFF" alike, so the general loader does not stay over the game page beside
  // its own.
  loadingPanel->SetActive(false);
}

void GamePanelManagement::onlyInGameWin(const std::string& status) {
  applyStatus(*loadingPanel, status);
}

// Takes the path without the game page check, so this loader can also cover a running game.
void GamePanelManagement::showLoader(const std::string& status) {
  onlyInGameWin(status);
}

void GamePanelManagement::noNetworkIndicator(const std::string& status) {
  applyStatus(*noNetworkPanel, status);
}

void GamePanelManagement::handleMenuPanel(int status) {
  menuPanelAnimator->SetInteger("status", status);
  // Active for exactly 1; any other status switches it off, while the animator receives the number
  // unchanged.
  menuCloseRaycaster->SetActive(status == 1);
}

// The online players' panel and the prize panels are features a scene may lack.
void GamePanelManagement::handleOnlinePlayerPanel(int status) {
  // Animator and raycaster are tested separately, so a scene having just one of them still gets
  // that half.
  if (onlinePanelAnimator)
    onlinePanelAnimator->SetInteger("show", status);
  if (onlinePlayerListCloseRaycaster)
    onlinePlayerListCloseRaycaster->SetActive(status == 1);
}

void GamePanelManagement::showPrizePanelForClaim() {
  if (prizePanelForUserDetails)
    prizePanelForUserDetails->SetActive(true);
}

void GamePanelManagement::showPrizeList() {
  if (prizeListPanel)
    prizeListPanel->SetActive(true);
}

}  // namespace lottamo
