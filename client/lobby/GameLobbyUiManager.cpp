#include "client/lobby/GameLobbyUiManager.h"

#include "client/lobby/GameSchedule.h"
#include "client/media/GlobalImageHandler.h"
#include "client/media/PersistentData.h"
#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/session/ClientContext.h"

namespace lottamo {

GameLobbyUiManager::GameLobbyUiManager() {
  // Scene controls and delayed calls reach these by name.
  registerMethod("StartLottamo", [this] { StartLottamo(); });
  registerMethod("guestLoginApiCall", [this] { guestLoginApiCall(); });
  registerMethod("stopLottamoTitle", [this] { stopLottamoTitle(); });
  registerMethod("resetPanels", [this] { resetPanels(); });
  registerMethod("showRealAd", [this] { showRealAd(); });
  registerMethod("update_function", [this] { update_function(); });
  registerMethod("closeVersionPanel", [this] {
    if (versionPanel)
      versionPanel->SetActive(false);
  });
  registerMethod("loginAsFb", [this] { logMissing("Facebook sign-in"); });
  registerMethod("loginAsGmail", [this] { logMissing("Google sign-in"); });
}

void GameLobbyUiManager::Awake() {
  isViewedRealGameAd = false;
  if (auto* socket = world().find("socket")) {
    if (!GlobalImageHandlerCS)
      GlobalImageHandlerCS = socket->getComponent<GlobalImageHandler>();
    if (!PersistentDataCS)
      PersistentDataCS = socket->getComponent<PersistentData>();
    if (!socketHandlerCs)
      socketHandlerCs = socket->getComponent<SocketHandler>();
    if (!gameScheduleCs)
      gameScheduleCs = socket->getComponent<GameSchedule>();
  }
  if (auto* services = world().find("WebServices"); services && !webServiceCS)
    webServiceCS = services->getComponent<WebService>();
  if (!GamePanelManagementCs)
    GamePanelManagementCs = gameObject().getComponent<GamePanelManagement>();
  if (gameScheduleCs && !gameScheduleCs->lobby)
    gameScheduleCs->lobby = this;
  if (!world().find("Ads"))
    logMissing("adverts (no \"Ads\" object)");
}

void GameLobbyUiManager::loader(const char* status) {
  if (GamePanelManagementCs)
    GamePanelManagementCs->LoaderManager(status);
}

void GameLobbyUiManager::logMissing(std::string_view what) const {
  context(*this).log->debug(std::string(what) + " is not available in this client");
}

}  // namespace lottamo
