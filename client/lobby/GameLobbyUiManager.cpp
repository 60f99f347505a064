/*
 * Makes the lobby controller's actions callable by name and holds its short hand-overs to the
 * schedule, the loader and the debug log. The constructor must register a name before a delayed
 * call such as the one for stopLottamoTitle can find it.
 */
#include "client/lobby/GameLobbyUiManager.h"

#include "client/lobby/GameSchedule.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"

namespace lottamo {

GameLobbyUiManager::GameLobbyUiManager() {
  // Scene controls and delayed calls reach these by name.
  registerMethod("StartLottamo", [this] { StartLottamo(); });
  registerMethod("guestLoginApiCall", [this] { guestLoginApiCall(); });
  registerMethod("refreshBalances", [this] { refreshBalances(); });
  registerMethod("stopLottamoTitle", [this] { stopLottamoTitle(); });
  registerMethod("resetPanels", [this] { resetPanels(); });
  registerMethod("showRealAd", [this] { showRealAd(); });
  registerMethod("closeVersionPanel", [this] { versionPanel->SetActive(false); });
  registerMethod("retrySignIn", [this] { retrySignIn(); });
}

// showRealAd sets this flag once the advert has been shown, so the advert appears at most once
// until the controller awakes again.
void GameLobbyUiManager::Awake() {
  isViewedRealGameAd = false;
}

void GameLobbyUiManager::resetGamesWhenGameOver() {
  gameScheduleCs->resetGamesWhenGameOver();
}

void GameLobbyUiManager::loader(const char* status) {
  GamePanelManagementCs->LoaderManager(status);
}

void GameLobbyUiManager::notBuilt(std::string_view what) const {
  context(*this).log->debug(std::string(what) + " is not available in this client");
}

}  // namespace lottamo
